// Input timelines replayed through the same routing as real pointers.

#include <gtest/gtest.h>

#include "UiFixture.h"
#include "platform/input/InputTimeline.h"

namespace outrider {
namespace {

using testing::joined;
using testing::journal;

// GameController stands outside the canvas and receives the bound call. Restart carries no probe,
// so it appears in the journal only through that call, as "took 7". Hidden comes first among the
// controls, which matters when one is looked up by component type.
constexpr const char* kDrivingHud = R"({"objects": [
  {"name": "GameController", "components": [{"type": "PointerProbe"}]},
  {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
    {"name": "Hidden", "active": false, "components": [{"type": "RectPlacement", "anchor": "centre", "size": [100, 100]},
                                                       {"type": "PointerProbe"}]},
    {"name": "Throttle", "components": [
      {"type": "RectPlacement", "anchor": "bottomRight", "position": [-32, -32], "size": [120, 120]},
      {"type": "Image"}, {"type": "PointerProbe"}]},
    {"name": "Steer", "components": [
      {"type": "RectPlacement", "anchor": "bottomLeft", "position": [32, -32], "size": [120, 120]},
      {"type": "Image"}, {"type": "PointerProbe"}]},
    {"name": "Restart", "components": [
      {"type": "RectPlacement", "anchor": "centre", "size": [200, 80]},
      {"type": "Button", "onClick": [{"target": "GameController", "component": "PointerProbe", "op": "Took", "arg": 7}]}],
     "children": [{"name": "Label", "components": [{"type": "Text", "text": "Restart"}]}]}]}]})";

class Replay : public testing::UiTest {
 protected:
  // The file name is passed only to label messages, such as "run.jsonl:3". An ASSERT returns from
  // this helper alone, so after a parse error the test goes on without a timeline, already marked
  // as failed.
  void play(const std::string& lines) {
    std::string error;
    auto timeline = InputTimeline::parse(lines, "run.jsonl", &error);
    ASSERT_TRUE(timeline) << error;
    input().play(std::move(*timeline));
  }
};

// A press may name a control by object name, by path, or by an operation bound to it, given with
// the component type or with the target object. Steer is pressed by its path and released by its
// bare name, so the two lines are matched by control and not by text. Without an id, the presses
// held together get 1 and 2.
TEST_F(Replay, PressesFindControlsByNameTypeOrBoundOperationAndRouteLikePointers) {
  load(kDrivingHud);
  play(R"({"t": 0.1, "press": "Throttle"}
{"t": 0.2, "press": "Canvas/Steer"}
{"t": 0.3, "release": "Throttle"}
{"t": 0.4, "release": "Steer"}
{"t": 0.5, "press": "PointerProbe.Took"}
{"t": 0.5, "release": "PointerProbe.Took"}
{"t": 0.6, "press": "GameController.Took", "id": 9}
{"t": 0.6, "release": "GameController.Took", "id": 9}
)");
  // Five frames of 1/60 s reach 0.083 s, short of the first line at 0.1.
  frames(5);
  EXPECT_EQ(journal(), (std::vector<std::string>{}));
  frames(1);  // t = 0.1: one frame of 1/60 s sums to it only roughly; still due
  EXPECT_EQ(journal(), (std::vector<std::string>{"Throttle enter 1", "Throttle down 1"}));
  // This makes 36 frames in all, or 0.6 s, so the last lines fall due exactly on the final frame.
  frames(30);
  EXPECT_EQ(journal(), (std::vector<std::string>{"Throttle enter 1", "Throttle down 1", "Steer enter 2", "Steer down 2",
                                                 "Throttle up 1", "Throttle leave 1", "Steer up 2", "Steer leave 2",
                                                 "GameController took 7", "GameController took 7"}))
      << joined(journal());
  EXPECT_TRUE(input().timelineFinished());
  EXPECT_TRUE(input().replayProblems().empty());
  EXPECT_EQ(runtime().events().recorded("call").size(), 2u);
}

// First means first in scene order: Throttle and Steer both carry an active probe, and Throttle is
// listed earlier.
TEST_F(Replay, AComponentTypeMatchesTheFirstActiveControlCarryingIt) {
  load(kDrivingHud);
  // Hidden and GameController carry the probe too, but the one is inactive and the other is not interface.
  play(R"({"t": 0, "press": "PointerProbe"})");
  frames();
  EXPECT_EQ(journal(), (std::vector<std::string>{"Throttle enter 1", "Throttle down 1"}));
}

TEST_F(Replay, PointerLinesUseTheReferencePictureOfTheScreen) {
  load(kDrivingHud);
  // This screen is wider in shape than the 16:9 picture, so picture positions are not screen
  // positions. The picture's centre (640, 360) stands for (1200, 540) here.
  renderer().setScreenSize({2400, 1080});
  // On a 1280x720 picture of the screen, the bottom-right corner region is the throttle.
  play(R"({"t": 0, "pointer": "down", "x": 1200, "y": 650, "id": 3}
{"t": 0, "pointer": "move", "x": 640, "y": 360, "id": 3}
{"t": 0.05, "pointer": "up", "id": 3})");
  // Down and move are both due at 0 and run in this frame, while the release waits until 0.05 s.
  // The pointer can therefore be checked while it is still held.
  frames(1);
  EXPECT_EQ(input().pointerControl(3), &object("Canvas/Restart"));  // the picture's centre is the screen's
  frames(3);
  // The up line gives no position, so the pointer is lifted where it last was, over Restart. The
  // up still goes to Throttle, where the press began, and nothing is clicked.
  EXPECT_EQ(journal(), (std::vector<std::string>{"Throttle enter 3", "Throttle down 3", "Throttle leave 3",
                                                 "Throttle up 3"}))
      << joined(journal());
}

TEST_F(Replay, TheTimelineRunsOnRealTimeSoAPausedGameCanBeResumed) {
  load(kDrivingHud);
  runtime().setTimeScale(0.0f);
  play(R"({"t": 0.5, "press": "Restart"}
{"t": 0.5, "release": "Restart"})");
  // 31 frames last about 0.52 s of real time, just past the lines at 0.5. Game time stands still
  // at scale 0, so a timeline running on it would never get there.
  frames(31);
  EXPECT_EQ(journal(), (std::vector<std::string>{"GameController took 7"}));
}

TEST_F(Replay, PressesOfMissingControlsAreReportedWithTheirLine) {
  load(kDrivingHud);
  play(R"({"t": 0, "press": "Hidden"}

{"t": 0, "release": "Throttle"}
{"t": 0, "press": "Nowhere"})");
  frames();
  EXPECT_TRUE(journal().empty()) << joined(journal());
  ASSERT_EQ(input().replayProblems().size(), 3u);
  EXPECT_EQ(input().replayProblems()[0], "run.jsonl:1: no active control matches \"Hidden\"");
  EXPECT_EQ(input().replayProblems()[1], "run.jsonl:3: release of \"Throttle\" with no pointer down on it");
  EXPECT_EQ(input().replayProblems()[2], "run.jsonl:4: no active control matches \"Nowhere\"");
}

TEST_F(Replay, AReleaseAfterASceneLoadLiftsThePointerOfItsPress) {
  load(kDrivingHud);
  play(R"({"t": 0, "press": "Throttle"}
{"t": 0.1, "release": "Throttle"})");
  frames();
  // The rest means nothing unless the press is really held when the scene changes, so the test
  // stops here if it is not.
  ASSERT_TRUE(input().pointerHeld(1));
  load(kDrivingHud, "Next");
  journal().clear();
  // Ten frames pass the release at 0.1 s. Throttle is a new object by now, so the release has to
  // find its pointer through the press that started it and not through the control.
  frames(10);
  EXPECT_FALSE(input().pointerHeld(1));
  EXPECT_TRUE(input().replayProblems().empty());
  EXPECT_TRUE(journal().empty()) << joined(journal());  // the new scene's throttle never saw that press
}

TEST_F(Replay, APressLandsOnWhateverIsOnTopThere) {
  load(kDrivingHud);
  class Cover : public PointerLayer {
   public:
    int pointerOrder() const override { return 50; }
    // Blocks everywhere, so Restart is covered although it is active and can be found by name. A
    // press by name only chooses the place and then goes through the same hit test as a finger.
    PointerHit hitTest(glm::vec2) override { return PointerHit::block(); }
  } advert;
  input().addLayer(advert);
  play(R"({"t": 0, "press": "Restart"}
{"t": 0, "release": "Restart"})");
  frames();
  EXPECT_TRUE(journal().empty()) << joined(journal());
  // The layer lives in this function and must be removed before it is destroyed.
  input().removeLayer(advert);
}

}  // namespace
}  // namespace outrider
