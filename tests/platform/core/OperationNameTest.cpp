// Operations reached by name: a name the type does not have is a mistake in
// the code, reported in one line at the call and failing the test that made it.

#include <gmock/gmock.h>
#include <gtest/gtest-spi.h>

#include "SceneFixture.h"

namespace outrider::testing {
namespace {

using ::testing::ElementsAre;

class OperationNameTest : public CoreSceneFixture {
 protected:
  // extraFields is pasted straight after the label, so it must begin with a comma. The recorder
  // sits on a child object, which makes the reports show a whole path, Holder/A, and not just a
  // name.
  void loadRecorder(const std::string& extraFields = "") {
    loadScene(R"({"objects": [{"name": "Holder", "children": [{"name": "A", "components": [
      {"type": "Recorder", "label": "a")" + extraFields + "}]}]}]}");
    recorder_ = &component<Recorder>("Holder/A");
  }
  Recorder* recorder_ = nullptr;
};

TEST_F(OperationNameTest, AMisspeltScheduledNameInASceneFailsTheTestInOneLine) {
  loadRecorder(R"(, "scheduleOnFirstFrame": "Pnig")");
  ::testing::internal::CaptureStderr();
  // The load accepts the misspelt name, and the report comes when the first frame tries to
  // schedule it. The macro wants exactly one failure with this text, so a second report would fail
  // the test.
  EXPECT_NONFATAL_FAILURE(frames(1), "callLater on 'Holder/A': Recorder has no operation \"Pnig\"");
  EXPECT_EQ(::testing::internal::GetCapturedStderr(),
            "outrider: callLater on 'Holder/A': Recorder has no operation \"Pnig\"\n");
  // Half a second more shows that the refused call was not queued under its wrong name.
  frames(30);
  EXPECT_THAT(journal(), ElementsAre("a.create", "a.first")) << "nothing else runs";
  EXPECT_EQ(runtime().scheduler().pendingCount(), 0u);
}

TEST_F(OperationNameTest, EveryWayOfNamingAnOperationIsChecked) {
  loadRecorder();
  struct Use {
    const char* use;
    std::function<void()> call;
  };
  // The inner EXPECT_FALSE checks matter twice: a wrong true would add a second failure, and the
  // macro below accepts just one.
  const std::vector<Use> uses = {
      {"callOperation", [&] { EXPECT_FALSE(recorder_->callOperation("Pnig")); }},
      {"callOperation", [&] { EXPECT_FALSE(runtime().callOperation(*recorder_, "Pnig", 3)); }},
      {"callLater", [&] { recorder_->callLater("Pnig", 0.5f, 1.0f); }},
      {"cancelCall", [&] { recorder_->cancelCall("Pnig"); }},
      {"isCallPending", [&] { EXPECT_FALSE(recorder_->isCallPending("Pnig")); }},
  };
  for (const Use& use : uses) {
    SCOPED_TRACE(use.use);
    EXPECT_NONFATAL_FAILURE(use.call(), std::string(use.use) + " on 'Holder/A': Recorder has no operation \"Pnig\"");
  }
}

TEST_F(OperationNameTest, AMessageByNameNeedsNoReceiver) {
  loadRecorder();
  // Unlike callOperation, notify treats an unknown name as a message without receivers: it returns
  // 0 and reports no failure.
  EXPECT_EQ(runtime().findByPath("Holder/A")->notify("Pnig"), 0);
  EXPECT_EQ(runtime().findByPath("Holder/A")->notify("Ping"), 1);
  EXPECT_THAT(journal(), ElementsAre("a.create", "a.ping"));
}

TEST_F(OperationNameTest, ABoolOperationTakesABoolOrANumber) {
  loadRecorder();
  struct Case {
    CallArgument argument;
    bool held;
  };
  // Numbers count as true when they are not zero, so 0.5 holds. A missing argument and a text both
  // give false, yet the call itself still succeeds.
  for (const Case& c : {Case{true, true}, Case{false, false}, Case{1, true}, Case{0, false}, Case{0.5f, true},
                        Case{CallArgument(), false}, Case{std::string("yes"), false}}) {
    // Starts from the opposite value, so a call that changes nothing is noticed.
    recorder_->held = !c.held;
    EXPECT_TRUE(recorder_->callOperation("Hold", c.argument));
    EXPECT_EQ(recorder_->held, c.held) << describeArgument(c.argument).dump();
  }
}

}  // namespace
}  // namespace outrider::testing
