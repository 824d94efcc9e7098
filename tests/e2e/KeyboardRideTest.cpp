// A desktop player rides the shipped timed run on the keyboard alone: throttle
// and steering at once, which a single mouse pointer on the buttons cannot do,
// and C for the camera's view.

#include <gtest/gtest.h>

#include <glm/glm.hpp>

#include "e2e/GameRun.h"

namespace outrider::e2e {
namespace {

Json keyLine(double t, const std::string& name, bool down) { return {{"t", t}, {"key", name}, {"down", down}}; }
glm::vec3 vec(const Json& v) { return {v[0].get<float>(), v[1].get<float>(), v[2].get<float>()}; }

TEST(KeyboardRide, ThrottleAndSteeringOnTheKeysTurnTheBikeInTouchMode) {
  GameRun straight("keyboard-straight"), turning("keyboard-turning");
  straight.input({keyLine(0.3, "w", true)});
  turning.input({keyLine(0.3, "w", true), keyLine(1.0, "a", true), keyLine(3.0, "a", false)});
  for (GameRun* run : {&straight, &turning}) ASSERT_EQ(run->play("MainGame", 4.0f), 0) << run->stderrText();

  const Json bike = straight.component("Motorbike", "BikeControl");
  ASSERT_EQ(bike["controlMode"], "touch") << "the shipped mode";
  EXPECT_EQ(bike["accelFwd"], 1.0) << "the held key is in the input record";
  const glm::vec3 start(45.0f, 6.0f, 50.0f);
  const glm::vec3 ahead = vec(straight.object("Motorbike")["position"]);
  const glm::vec3 turned = vec(turning.object("Motorbike")["position"]);
  EXPECT_GT(glm::distance(ahead, start), 8.0f) << "the throttle key drives";
  EXPECT_GT(glm::distance(ahead, turned), 2.0f) << "steering while throttling turns the bike away from the straight line";
  EXPECT_EQ(turning.component("Motorbike", "BikeControl")["steerAmount"], 0.0) << "the key was let go";
}

TEST(KeyboardRide, CChangesTheCameraViewOncePerPress) {
  GameRun run("keyboard-camera");
  // Held for a while: one press is one step, however long it is held.
  run.input({keyLine(0.5, "c", true), keyLine(1.5, "c", false), keyLine(1.7, "c", true), keyLine(1.8, "c", false)});
  ASSERT_EQ(run.play("MainGame", 2.5f), 0) << run.stderrText();
  EXPECT_EQ(run.component("MainCamera", "BikeCamera")["Switch"], 2);
  const glm::vec3 camera = vec(run.object("MainCamera")["position"]);
  const glm::vec3 side = vec(run.object("Motorbike/Views/Side")["position"]);
  EXPECT_LT(glm::distance(camera, side), 0.01f) << "drawn from the bike's side viewpoint";
}

}  // namespace
}  // namespace outrider::e2e
