/*
 * Checks work that is put off to later frames: named calls with a delay, coroutine sequences and
 * the clocks they follow, along with the log of named calls and the random generator. The fixture
 * loads one object with a Recorder and a Stepper and uses up their first frame, so that each test
 * starts with an empty journal. Tests then schedule something, step frames of 1/60 s and compare
 * the journal or the Stepper's steps. Frame counts are picked around the due times, so a change of
 * the frame length would break them.
 */
#include <gmock/gmock.h>

#include "SceneFixture.h"

namespace outrider::testing {
namespace {

using ::testing::ElementsAre;

// Records the clocks at each step of its sequences.
class Stepper : public Component {
 public:
  std::vector<std::string> steps;
  // Runs up to its first wait as soon as it is started, so "start" is recorded even if the
  // sequence is stopped before the next frame.
  Sequence scaledSteps() {
    steps.push_back("start");
    co_await scaledSeconds(0.5f);
    steps.push_back("scaled");
    co_await nextFrame();
    steps.push_back("frame");
  }
  Sequence realStep() {
    co_await realSeconds(0.5f);
    steps.push_back("real");
  }
  Sequence stopsItself() {
    // Stopping from inside does not cut the running code short. The next line still runs, and the
    // sequence ends at its wait.
    stopAllSequences();
    steps.push_back("still runs to its wait");
    co_await nextFrame();
    steps.push_back("never");
  }
};

class SchedulingTest : public CoreSceneFixture {
 protected:
  void SetUp() override {
    CoreSceneFixture::SetUp();
    writeScene("One", R"({"objects": [{"name": "A", "components": [{"type": "Recorder", "label": "a"}]}]})");
    runtime().loadScene("One");
    object_ = runtime().findByName("A");
    recorder_ = object_->find<Recorder>();
    stepper_ = &object_->addComponent<Stepper>();
    // Gets the first frame over with, then clears its entries, so that tests see just what they
    // cause. The clock stands one frame in when a test body begins.
    frames(1);
    journal().clear();
  }
  SceneObject* object_ = nullptr;
  Recorder* recorder_ = nullptr;
  Stepper* stepper_ = nullptr;
};

TEST_F(SchedulingTest, ScheduledCallRunsAfterItsDelayOnce) {
  recorder_->callLater("Ping", 0.25f);
  EXPECT_TRUE(recorder_->isCallPending("Ping"));
  frames(14);  // 0.233 s
  EXPECT_TRUE(journal().empty());
  // The 0.25 s are up at frame 15, so the checks at 14 and 16 frames leave one frame of room for
  // rounding.
  frames(2);
  EXPECT_THAT(journal(), ElementsAre("a.ping"));
  frames(60);
  EXPECT_THAT(journal(), ElementsAre("a.ping"));
  EXPECT_FALSE(recorder_->isCallPending("Ping"));
}

TEST_F(SchedulingTest, RepeatingCallRunsUntilCancelled) {
  // The second number is the interval between repeats. 33 frames end midway between the fifth call
  // at 0.5 s and the sixth at 0.6 s, so rounding cannot change the count.
  recorder_->callLater("Ping", 0.1f, 0.1f);
  frames(33);  // 0.55 s: due at 0.1 .. 0.5
  EXPECT_EQ(journal().size(), 5u);
  recorder_->cancelCall("Ping");
  frames(60);
  EXPECT_EQ(journal().size(), 5u);
}

TEST_F(SchedulingTest, CancelAllStopsEveryCallOfTheComponentOnly) {
  Recorder& other = object_->addComponent<Recorder>();
  other.label = "b";
  // The second recorder needs a frame of its own, or its first entry would mix with the calls
  // checked below.
  frames(1);
  journal().clear();
  recorder_->callLater("Ping", 0.1f);
  recorder_->callLater("Add", 0.1f);
  other.callLater("Ping", 0.1f);
  recorder_->cancelAllCalls();
  frames(10);
  EXPECT_THAT(journal(), ElementsAre("b.ping"));
}

TEST_F(SchedulingTest, TimeScaleZeroHoldsCallsAndScaledWaitsButNotRealWaits) {
  recorder_->callLater("Ping", 0.1f);
  stepper_->startSequence(stepper_->scaledSteps());
  stepper_->startSequence(stepper_->realStep());
  runtime().setTimeScale(0.0f);
  // Two seconds of real time pass and no scaled time, so the real wait of 0.5 s ends while the
  // others stand still.
  frames(120);
  EXPECT_TRUE(journal().empty());
  EXPECT_THAT(stepper_->steps, ElementsAre("start", "real"));
  runtime().setTimeScale(1.0f);
  // 40 frames are about 0.67 s, enough for the 0.1 s call, the 0.5 s wait and the extra frame
  // after it.
  frames(40);
  EXPECT_THAT(journal(), ElementsAre("a.ping"));
  EXPECT_THAT(stepper_->steps, ElementsAre("start", "real", "scaled", "frame"));
}

TEST_F(SchedulingTest, NextFrameResumesExactlyOneFrameLater) {
  stepper_->startSequence(stepper_->scaledSteps());
  frames(30);  // exactly 0.5 s: the scaled wait is over at this frame
  EXPECT_THAT(stepper_->steps, ElementsAre("start", "scaled"));
  frames(1);
  EXPECT_THAT(stepper_->steps, ElementsAre("start", "scaled", "frame"));
}

TEST_F(SchedulingTest, SequencesStopWithTheirComponentAndObject) {
  stepper_->startSequence(stepper_->scaledSteps());
  object_->setShown(false);
  frames(60);
  // Shown again for a full second, twice the wait, which tells a stopped sequence from one that
  // was merely paused.
  object_->setShown(true);
  frames(60);
  EXPECT_THAT(stepper_->steps, ElementsAre("start")) << "deactivating stops sequences";

  stepper_->startSequence(stepper_->stopsItself());
  frames(5);
  EXPECT_THAT(stepper_->steps, ElementsAre("start", "still runs to its wait"));

  stepper_->startSequence(stepper_->scaledSteps());
  runtime().destroy(*stepper_);
  frames(60);  // must not resume into a destroyed component
  EXPECT_EQ(runtime().sequences().runningCount(), 0u);
}

TEST_F(SchedulingTest, CallsOfADestroyedComponentNeverRun) {
  recorder_->callLater("Ping", 0.1f);
  runtime().destroy(*object_);
  // The call would be due after 6 frames, but the object goes at the end of the first.
  frames(30);
  EXPECT_THAT(journal(), ElementsAre("a.destroy"));
}

TEST_F(SchedulingTest, TimeSinceLevelLoadRestartsWithEachScene) {
  frames(60);
  // 61 frames, as SetUp has already run one since the load.
  EXPECT_NEAR(runtime().time().sinceLevelLoad(), 61.0f / 60.0f, 1e-4);
  runtime().requestSceneLoad("One");
  frames(1);
  // The load happens at the end of this frame and restarts the clock, so no time has passed yet.
  EXPECT_NEAR(runtime().time().sinceLevelLoad(), 0.0f, 1e-6);
}

TEST_F(SchedulingTest, EveryNamedCallIsLogged) {
  runtime().events().keepInMemory(true);
  recorder_->callLater("Add", 0.0f);
  // notify runs its call at once, while the delayed call waits for the next frame even with a
  // delay of 0. The log therefore holds them in reverse order: first the one with 4, then the one
  // without an argument.
  object_->notify("Add", 4);
  frames(1);
  auto calls = runtime().events().recorded("call");
  ASSERT_EQ(calls.size(), 2u);
  EXPECT_EQ(calls[0]["op"], "Add");
  EXPECT_EQ(calls[0]["arg"], 4);
  EXPECT_EQ(calls[0]["object"], "A");
  EXPECT_EQ(calls[0]["component"], "Recorder");
  EXPECT_FALSE(calls[1].contains("arg"));
}

TEST(RandomTest, RangesKeepTheirBoundsAndSeedsReplay) {
  // With equal seeds, both generators must be asked for the same ranges in the same order, or
  // their sequences drift apart.
  Random a(42), b(42);
  bool sawHigh = false;
  for (int i = 0; i < 2000; ++i) {
    // Whole numbers leave out the high end, so 0, 1 and 2 can come up, and sawHigh makes sure that
    // 2 does. The float range below may touch its upper bound.
    int n = a.range(0, 3);
    EXPECT_EQ(n, b.range(0, 3));
    EXPECT_GE(n, 0);
    EXPECT_LT(n, 3);
    float f = a.range(-1.0f, 1.0f);
    EXPECT_EQ(f, b.range(-1.0f, 1.0f));
    EXPECT_GE(f, -1.0f);
    EXPECT_LE(f, 1.0f);
    sawHigh |= n == 2;
  }
  EXPECT_TRUE(sawHigh);
  EXPECT_EQ(a.range(5, 5), 5) << "an empty range gives its low end";
}

}  // namespace
}  // namespace outrider::testing
