// The post-level pop-up on a small stage: which rider stands where, the win
// colour, and the game-over chain from the camera's move to the rider's tears.

#include <gtest/gtest.h>

#include <filesystem>

#include "frontend/SelectedCharacter.h"
#include "levels/PostLevelPopUp.h"
#include "motorbike/BikeCamera.h"
#include "platform/animation/AnimationStateMachine.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshView.h"
#include "support/SceneFixture.h"

namespace outrider {
namespace {

// Builds the stage from files written at set-up: two animation files, three rider templates and a
// scene that ties them together. The riders and the camera play different files, so each side of
// the game-over chain can be watched by its state name.
class PostLevelPopUpTest : public testing::SceneFixture {
 protected:
  void SetUp() override {
    SceneFixture::SetUp();
    // The loss test counts recorded calls afterwards, which needs the events kept in memory.
    runtime().events().keepInMemory(true);
    std::filesystem::create_directories(root_ / "animations");
    // Idle comes first and has no clip, and the rider rests in it until told otherwise. Cute and
    // Cry share one clip, so the tests tell them apart by state name alone.
    write(root_ / "animations" / "Poses.json", R"({"clips": [{"name": "Wave", "length": 1}],
      "layers": [{"name": "Base", "states": [{"name": "Idle"}, {"name": "Cute", "clip": "Wave"},
                                              {"name": "Cry", "clip": "Wave"}]}]})");
    // The event at time 1 sits on the last key of the one-second move. It calls
    // CameraAnimationFinished, the link that sets off the rider's crying.
    write(root_ / "animations" / "Move.json", R"({"clips": [{"name": "Back", "length": 1,
        "tracks": [{"property": "position", "keys": [[0, [0, 1, -3]], [1, [0, 2, -5]]]}],
        "events": [{"time": 1, "call": "CameraAnimationFinished"}]}],
      "layers": [{"name": "Base", "states": [{"name": "Still"}, {"name": "CameraGameOver", "clip": "Back"}]}]})");
    for (const char* name : {"First", "Second", "Third"})
      writeTemplate(name, std::string(R"({"name": ")") + name +
                              R"(", "components": [{"type": "AnimationStateMachine", "animations": "Poses"}]})");
  }
  void TearDown() override {
    // characterID is static and outlives the test, so a changed choice would leak into the next
    // one.
    SelectedCharacter::characterID = 1;
    SceneFixture::TearDown();
  }
  // The models argument is pasted into the scene as it stands, so it has to be a valid JSON array
  // of template names.
  void load(const std::string& models = R"(["First", "Second"])") {
    loadScene(R"({"objects": [
      {"name": "MainCamera", "components": [{"type": "Camera"}, {"type": "BikeCamera"}]},
      {"name": "PopUp", "position": [10, 0, 0], "components": [{"type": "PostLevelPopUp",
        "cameraPostLevel": "PopUp/Camera", "mainCamera": "MainCamera", "bikeCameraScript": "MainCamera",
        "platform": "PopUp/Platform", "levelCompPlatformColor": [1, 0.8, 0.2, 1],
        "standingPoint1": "PopUp/Point1", "standingPoint2": "PopUp/Point2", "characterModels": )" +
              models + R"(}], "children": [
        {"name": "Camera", "components": [{"type": "Camera"}, {"type": "AnimationStateMachine", "animations": "Move"},
                                          {"type": "CameraPostLevel"}]},
        {"name": "Platform", "components": [{"type": "MeshView", "shape": "cylinder",
          "materials": [{"colour": [0.2, 0.2, 0.2, 1]}, {"colour": [0.5, 0.5, 0.5, 1]}]}]},
        {"name": "Point1", "position": [-1, 0, 0]},
        {"name": "Point2", "position": [1, 0, 0]}]}]})");
  }
  PostLevelPopUp& popUp() { return component<PostLevelPopUp>("PopUp"); }
  AnimationStateMachine& riderAnimation() { return *popUp().character->find<AnimationStateMachine>(); }
  // The win colour goes on the second material, so the index matters: materials[0] starts out with
  // a different grey.
  glm::vec4 platformWinPart() { return component<MeshView>("PopUp/Platform").materials[1].colour; }
  bool inPlay(const char* path) { return runtime().findByPath(path)->isInPlay(); }
};

TEST_F(PostLevelPopUpTest, TheChosenRiderIsCreatedHiddenAtItsStandingPoint) {
  struct Case {
    int id;
    const char* models;
    const char* rider;
    float x;  // world x of the standing point (the pop-up sits at x 10)
  };
  // The standing points are children at -1 and 1 of a pop-up at x 10, which gives 9 and 11. Id 1
  // takes the right-hand point, and the other ids here take the left. An id outside the list, such
  // as -3, or 2 with two models, falls back to the first rider.
  const Case cases[] = {
      {1, R"(["First", "Second"])", "Second", 11}, {0, R"(["First", "Second"])", "First", 9},
      {2, R"(["First", "Second"])", "First", 9},   {-3, R"(["First", "Second"])", "First", 9},
      {2, R"(["First", "Second", "Third"])", "Third", 9},  // a third rider shows as itself
      {7, R"(["First", "Second", "Third"])", "First", 9},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("characterID " + std::to_string(c.id) + " models " + c.models);
    SelectedCharacter::characterID = c.id;
    load(c.models);
    SceneObject* rider = popUp().character.get();
    ASSERT_NE(rider, nullptr);
    EXPECT_EQ(rider->name(), c.rider);
    EXPECT_EQ(rider->parent(), runtime().findByPath("PopUp"));
    EXPECT_NEAR(rider->transform().position().x, c.x, 1e-4);
    EXPECT_NEAR(rider->transform().angles().y, PostLevelPopUp::kRiderFacingDegrees, 1e-3);
    // No frame has run since load, so the rider is already created and hidden by the time loading
    // returns.
    EXPECT_FALSE(rider->isShown());
    EXPECT_FALSE(inPlay("PopUp/Platform"));
    EXPECT_FALSE(inPlay("PopUp/Camera"));
  }
}

TEST_F(PostLevelPopUpTest, AWinShowsTheRiderCheeringOnAPlatformInTheWinColour) {
  load();
  frames(1);
  popUp().LevelCompletedShow();
  frames(2);
  EXPECT_TRUE(popUp().character->isInPlay());
  EXPECT_TRUE(inPlay("PopUp/Platform"));
  EXPECT_TRUE(inPlay("PopUp/Camera"));
  // Both the main camera and the script that moves it must be off, or the view would not pass
  // fully to the pop-up's camera.
  EXPECT_FALSE(component<Camera>("MainCamera").enabled());
  EXPECT_FALSE(component<BikeCamera>("MainCamera").enabled());
  EXPECT_EQ(riderAnimation().currentStateName(), "Cute");
  EXPECT_EQ(platformWinPart(), glm::vec4(1, 0.8f, 0.2f, 1));
}

TEST_F(PostLevelPopUpTest, ALossCriesOnlyOnceTheCamerasMoveHasEnded) {
  load();
  frames(1);
  popUp().GameOverShow();
  frames(2);
  EXPECT_TRUE(popUp().character->isInPlay());
  EXPECT_EQ(component<AnimationStateMachine>("PopUp/Camera").currentStateName(), "CameraGameOver");
  EXPECT_EQ(platformWinPart(), glm::vec4(0.5f, 0.5f, 0.5f, 1)) << "a loss keeps the scene's colour";
  // 52 frames at 60 a second are about 0.87 s, still short of the event at 1 s, so the rider must
  // not have begun to change state.
  frames(50);
  EXPECT_EQ(riderAnimation().currentStateName(), "Idle");
  EXPECT_FALSE(riderAnimation().isInTransition());
  // Now 67 frames, about 1.12 s, so the event time has passed.
  frames(15);
  int finished = 0;
  for (const auto& call : runtime().events().recorded("call")) finished += call["op"] == "CameraAnimationFinished";
  // Exactly one call: the camera's state must not repeat the event after its clip has run out.
  EXPECT_EQ(finished, 1);
  // Half a second more gives the rider time to finish the change into Cry.
  frames(30);
  EXPECT_EQ(riderAnimation().currentStateName(), "Cry");
}

}  // namespace
}  // namespace outrider
