// The runtime's per-type lists and the live flag every hook call reads: they
// must follow creation, destruction, showing, hiding and re-parenting exactly
// as a walk over the whole scene would.

#include <gmock/gmock.h>

#include <functional>

#include "SceneFixture.h"

namespace outrider::testing {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Made from Recorder: a list of Recorders must not hold it.
class LoudRecorder : public Recorder {};

// The labels keep the list's own order, so the tests can check order and content together.
std::vector<std::string> labelsOf(const Runtime& runtime) {
  std::vector<std::string> labels;
  for (Recorder* recorder : runtime.componentsOf<Recorder>()) labels.push_back(recorder->label);
  return labels;
}

Recorder& addRecorder(SceneObject& object, const std::string& label) {
  Recorder& recorder = object.addComponent<Recorder>();
  recorder.label = label;
  return recorder;
}

class ComponentListsTest : public CoreSceneFixture {};

// The order is that of the components, not of their objects: b1 comes first although A was made
// before B. The derived recorder is left out, and the one on a hidden object is kept, so being
// listed does not mean being live.
TEST_F(ComponentListsTest, HoldExactlyTheTypeInCreationOrderUntilDestroyed) {
  SceneObject& a = runtime().createObject("A");
  SceneObject& b = runtime().createObject("B");
  addRecorder(b, "b1");
  addRecorder(a, "a1");
  a.addComponent<LoudRecorder>().label = "loud";
  Recorder& a2 = addRecorder(a, "a2");
  SceneObject& hidden = runtime().createObject("Hidden");
  hidden.setShown(false);
  addRecorder(hidden, "h");
  EXPECT_THAT(labelsOf(runtime()), ElementsAre("b1", "a1", "a2", "h"));

  // The list is read after a frame has run, not straight after destroy. Destroying an object takes
  // its components off the list in the same way.
  runtime().destroy(a2);
  frames(1);
  EXPECT_THAT(labelsOf(runtime()), ElementsAre("b1", "a1", "h"));
  runtime().destroy(b);
  frames(1);
  EXPECT_THAT(labelsOf(runtime()), ElementsAre("a1", "h"));

  loadScene(R"({"objects": []})");
  EXPECT_THAT(labelsOf(runtime()), IsEmpty());
}

TEST_F(ComponentListsTest, AComponentMadeDuringAWalkWaitsForTheNextOne) {
  SceneObject& holder = runtime().createObject("Holder");
  addRecorder(holder, "first");
  std::vector<std::string> walked;
  // The walk has to keep its place and its end while 64 additions go into the same list. If it
  // followed the growing list, each new recorder would add 64 more and the loop would not end.
  for (Recorder* recorder : runtime().componentsOf<Recorder>()) {
    walked.push_back(recorder->label);
    // Enough to move the list's storage.
    for (int i = 0; i < 64; ++i) addRecorder(holder, "later");
  }
  EXPECT_THAT(walked, ElementsAre("first"));
  EXPECT_EQ(runtime().componentsOf<Recorder>().size(), 65u);
}

TEST_F(ComponentListsTest, LiveFollowsEveryParentShownOrHidden) {
  SceneObject& root = runtime().createObject("Root");
  SceneObject& middle = runtime().createObject("Middle", &root);
  SceneObject& leaf = runtime().createObject("Leaf", &middle);
  Recorder& recorder = addRecorder(leaf, "leaf");
  SceneObject& hiddenHome = runtime().createObject("HiddenHome");
  hiddenHome.setShown(false);

  struct Step {
    const char* what;
    std::function<void()> act;
    bool live;
  };
  // The steps build on each other: each starts from the state the one before left, so they cannot
  // be reordered or dropped singly. The last leaves middle hidden, which the check after the loop
  // relies on.
  const std::vector<Step> steps = {
      {"starts live", [] {}, true},
      {"root hidden", [&] { root.setShown(false); }, false},
      {"leaf shown under a hidden root stays out", [&] { leaf.setShown(true); }, false},
      {"root shown again", [&] { root.setShown(true); }, true},
      {"disabled", [&] { recorder.setEnabled(false); }, false},
      {"enabled", [&] { recorder.setEnabled(true); }, true},
      {"moved under a hidden object", [&] { leaf.setParent(&hiddenHome); }, false},
      {"its new parent shown", [&] { hiddenHome.setShown(true); }, true},
      {"moved back to the root", [&] { leaf.setParent(&middle); }, true},
      {"middle hidden", [&] { middle.setShown(false); }, false},
  };
  for (const Step& step : steps) {
    step.act();
    EXPECT_EQ(recorder.isLive(), step.live) << step.what;
    // The stored flag is also compared with the answer worked out afresh from the component and
    // its object, so a wrong expectation in the table cannot hide a flag that has drifted.
    EXPECT_EQ(recorder.isLive(), recorder.enabled() && leaf.isInPlay()) << step.what;
  }

  // Added to an object out of play: not live until the object is in play.
  Recorder& late = addRecorder(middle, "late");
  EXPECT_FALSE(late.isLive());
  middle.setShown(true);
  EXPECT_TRUE(late.isLive());
}

TEST_F(ComponentListsTest, FramesWalkOnlyTheirOwnListsAndCountThem) {
  for (int i = 0; i < 5; ++i) addRecorder(runtime().createObject("R"), "r");
  // One frame runs before the baseline is taken, so work done only for newly made components is
  // not counted.
  frames(1);
  const Runtime::ComponentVisits before = runtime().componentVisits();
  frames(3);
  EXPECT_EQ(runtime().componentVisits().wholeScene, before.wholeScene);

  // Read again here because the three frames may have walked own lists too.
  const auto listed = runtime().componentVisits().ownLists;
  // Called only for its effect on the counter, which grows by the number of components handed out,
  // five, and not by one per call.
  runtime().componentsOf<Recorder>();
  EXPECT_EQ(runtime().componentVisits().ownLists, listed + 5);
  runtime().components();
  EXPECT_EQ(runtime().componentVisits().wholeScene, before.wholeScene + 5);
}

}  // namespace
}  // namespace outrider::testing
