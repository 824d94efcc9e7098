/*
 * Checks where the camera stands, how it turns and how wide it sees for a bike parked at (10, 0,
 * 10) with heading 90. Since nothing moves the bike by itself, the expected poses can be worked
 * out by hand. load() builds the scene and runs the first frame, on which the camera records its
 * starting pose; tests then switch views, set the speed or reset the camera, and run enough frames
 * for the smoothed follow to settle.
 */
#include <gtest/gtest.h>

#include "BikeFixture.h"
#include "motorbike/BikeCamera.h"
#include "motorbike/BikeControl.h"
#include "platform/math/Math.h"
#include "platform/render/Camera.h"

namespace outrider::testing {
namespace {

// A bare bike (no wheels, no body) is enough for the camera: it reads the
// bike's transform, speed and extra viewpoints.
class BikeCameraTest : public BikeFixture {
 protected:
  // The views text is pasted into a JSON array, so it must be empty or a comma-separated list of
  // quoted paths. A test may load more than once, because camera() and bike() look their
  // components up again at each call.
  void load(const std::string& views) {
    loadScene(R"({"objects": [
      {"name": "Bike", "tag": "Player", "position": [10, 0, 10], "rotation": [0, 90, 0],
       "components": [{"type": "BikeControl", "cameraSwitchViews": [)" + views + R"(]}],
       "children": [{"name": "ViewA", "position": [0, 2, 3], "rotation": [10, 0, 0]},
                    {"name": "ViewB", "position": [1, 1, 0]}, {"name": "ViewC", "position": [0, 5, 0]}]},
      {"name": "Camera", "tag": "MainCamera", "position": [0, 3, -8], "rotation": [15, 0, 0],
       "components": [{"type": "Camera"}, {"type": "BikeCamera"}]}]})");
    frames(1);
  }
  BikeCamera& camera() { return component<BikeCamera>("Camera"); }
  BikeControl& bike() { return component<BikeControl>("Bike"); }
};

TEST_F(BikeCameraTest, SwitchCyclesTheChaseViewsAndTheBikesViewpoints) {
  struct Case {
    std::string views;
    std::vector<int> cycle;
  };
  // Values 0 and 1 are the chase views and the bike's viewpoints follow from 2. Three viewpoints
  // make five views, so the switch after 4 wraps to 0.
  const Case cases[] = {{"", {1, 0, 1, 0}}, {R"("Bike/ViewA", "Bike/ViewB", "Bike/ViewC")", {1, 2, 3, 4, 0, 1}}};
  for (const auto& c : cases) {
    load(c.views);
    for (int expected : c.cycle) {
      camera().CameraSwitch();
      EXPECT_EQ(camera().Switch, expected) << c.views;
    }
  }
}

TEST_F(BikeCameraTest, ExtraViewpointsPlaceTheCameraAtTheViewpoint) {
  load(R"("Bike/ViewA", "Bike/ViewB", "Bike/ViewC")");
  camera().CameraSwitch();
  camera().CameraSwitch();  // viewpoint 0
  frames(120);
  SceneObject* view = runtime().findByPath("Bike/ViewA");
  EXPECT_NEAR(glm::distance(camera().transform().position(), view->transform().position()), 0.0f, 1e-4f);
  const glm::vec3 angles = camera().transform().angles();
  // The pitch of 10 is the viewpoint's own, while the heading of 90 comes from the bike it hangs
  // on.
  EXPECT_NEAR(angles.x, 10.0f, 0.01f);
  EXPECT_NEAR(angles.y, 90.0f, 0.05f);
}

TEST_F(BikeCameraTest, FieldOfViewWidensWithSpeed) {
  load("");
  struct Case {
    float speed, fov;
  };
  // The angle is 60 + speed / 10 with a ceiling of 90: 150 gives 75, 300 just reaches 90, and 500
  // would give 110 but is held. One frame is enough, so the value is not smoothed.
  for (const Case c : {Case{0, 60}, Case{150, 75}, Case{300, 90}, Case{500, 90}}) {
    bike().speed = c.speed;
    frames(1);
    EXPECT_FLOAT_EQ(component<Camera>("Camera").fieldOfView, c.fov) << c.speed;
  }
}

TEST_F(BikeCameraTest, ChaseViewsSitBehindTheBikeAlongItsSmoothedHeading) {
  load("");
  // The camera starts with heading 0 and needs these 4 s to swing round to the bike's 90.
  frames(240);
  for (int view : {0, 1}) {
    const float distance = view == 0 ? 4.0f : 5.0f, angle = view == 0 ? 15.0f : 20.0f;
    // The camera looks at a point 1 above the bike and backs off from it along its own view
    // direction. For view 0 that is 4 units at pitch 15, about (6.14, 2.04, 10).
    const glm::vec3 expected = glm::vec3(10, 1, 10) + euler(angle, 90, 0) * glm::vec3(0, 0, -1) * distance;
    EXPECT_NEAR(glm::distance(camera().transform().position(), expected), 0.0f, 0.01f) << view;
    EXPECT_NEAR(camera().transform().angles().x, angle, 0.01f);
    // Moves on to view 1 for the second pass. The heading has settled by then, so a single frame
    // brings the new distance and pitch.
    camera().CameraSwitch();
    frames(1);
  }
}

TEST_F(BikeCameraTest, ResetAtCheckpointPlacesTheCameraFourBehindInWorldZTurnedToTheRespawnHeading) {
  load("");
  frames(60);
  const float pitch = camera().transform().angles().x;
  // The position passed in does not decide the place: the result is the bike's (10, 0, 10) plus
  // (0, 1, -4). Of the rotation, the heading of 45 is used while the camera keeps its earlier
  // pitch.
  camera().ResetCameraAtCheckpoint({99, 99, 99}, {0, 45, 0});
  EXPECT_NEAR(glm::distance(camera().transform().position(), glm::vec3(10, 1, 6)), 0.0f, 1e-4f);
  EXPECT_NEAR(camera().transform().angles().y, 45.0f, 1e-3f);
  EXPECT_NEAR(camera().transform().angles().x, pitch, 1e-3f);
  // The next frames' follow swings it back behind the bike along its heading.
  frames(240);
  EXPECT_NEAR(camera().transform().angles().y, 90.0f, 0.05f);
}

TEST_F(BikeCameraTest, StartingPoseIsRecordedAtTheFirstFrame) {
  load("");
  // The recorded position is the bike's plus (0, 1, -4), not the (0, 3, -8) from the scene; the
  // pitch of 15 does come from the scene.
  EXPECT_EQ(camera().startingPosition, glm::vec3(10, 1, 6));
  EXPECT_NEAR(camera().startingRotation.x, 15.0f, 1e-3f);
  // Lets the follow carry the camera away first, so the reset has something to undo.
  frames(30);
  camera().ResetCameraAtStartingPosAndRot();
  EXPECT_NEAR(glm::distance(camera().transform().position(), glm::vec3(10, 1, 6)), 0.0f, 1e-4f);
  EXPECT_NEAR(camera().transform().angles().y, 0.0f, 1e-3f);
}

TEST_F(BikeCameraTest, ADisabledCameraStaysWhereItIs) {
  load("");
  frames(10);
  camera().setEnabled(false);
  const glm::vec3 at = camera().transform().position();
  // Moves the bike well away, so a camera that still followed could not keep exactly the same
  // position.
  runtime().findByName("Bike")->transform().setPosition({50, 0, 50});
  frames(10);
  EXPECT_EQ(camera().transform().position(), at);
}

}  // namespace
}  // namespace outrider::testing
