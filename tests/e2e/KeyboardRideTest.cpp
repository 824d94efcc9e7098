// A desktop player rides the shipped timed run on the keyboard alone: throttle
// and steering at once, which a single mouse pointer on the buttons cannot do.

#include <gtest/gtest.h>

#include <glm/glm.hpp>

#include "e2e/GameRun.h"

namespace outrider::e2e {
namespace {

Json key(double t, const std::string& name, bool down) { return {{"t", t}, {"key", name}, {"down", down}}; }
glm::vec3 vec(const Json& v) { return {v[0].get<float>(), v[1].get<float>(), v[2].get<float>()}; }

TEST(KeyboardRide, ThrottleAndSteeringOnTheKeysTurnTheBikeInTouchMode) {
  GameRun straight("keyboard-straight"), turning("keyboard-turning");
  straight.input({key(0.3, "w", true)});
  turning.input({key(0.3, "w", true), key(1.0, "a", true), key(3.0, "a", false)});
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

}  // namespace
}  // namespace outrider::e2e
