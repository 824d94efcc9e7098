/*
 * Compares scalar, angle, rotation and smoothing helpers with values worked out by hand. Rotations
 * are judged by where they send the axes and by the angle between two rotations, since different
 * angle triples can mean the same turn. The smoothing tests step at 60 frames a second and pass
 * the same velocity variable back in on each call, because the smoothing keeps its state there.
 */
#include <gtest/gtest.h>

#include "platform/math/Math.h"
#include "platform/math/Smoothing.h"

namespace outrider {
namespace {

struct Case {
  const char* what;
  float got;
  float expected;
};

TEST(MathTest, ScalarHelpers) {
  // The calls run while the table is built and the loop only compares. Interpolated angles are not
  // wrapped: halfway from 350 to 10 is 360, and from 10 to 350 is 0. A ping-pong of length 2
  // repeats every 4, so 4.5 reads as 0.5.
  const Case cases[] = {
      {"clamp below", clampf(-2, 0, 1), 0},
      {"clamp above", clampf(3, 0, 1), 1},
      {"lerp middle", lerp(10, 20, 0.25f), 12.5f},
      {"lerp clamps t", lerp(10, 20, 2), 20},
      {"lerp clamps negative t", lerp(10, 20, -1), 10},
      {"move towards step", moveTowards(0, 10, 3), 3},
      {"move towards never past", moveTowards(0, 10, 30), 10},
      {"move towards down", moveTowards(5, -5, 2), 3},
      {"lerp angle short way", lerpAngle(350, 10, 0.5f), 360},
      {"lerp angle backwards", lerpAngle(10, 350, 0.5f), 0},
      {"ping-pong rising", pingPong(0.5f, 2), 0.5f},
      {"ping-pong falling", pingPong(3, 2), 1},
      {"ping-pong period", pingPong(4.5f, 2), 0.5f},
      {"repeat", repeat(370, 360), 10},
      {"repeat negative", repeat(-10, 360), 350},
      {"repeat exact", repeat(720, 360), 0},
      {"delta angle", deltaAngle(350, 10), 20},
      {"delta angle negative", deltaAngle(10, 350), -20},
  };
  for (const Case& c : cases) EXPECT_NEAR(c.got, c.expected, 1e-4) << c.what;
}

TEST(MathTest, EulerAppliesZThenXThenY) {
  // 90 about z turns right into up; then 90 about y leaves up alone.
  glm::vec3 right = euler(0, 90, 90) * glm::vec3(1, 0, 0);
  // Turning about y first would send right to back, which z leaves alone, and y would be 0.
  EXPECT_NEAR(right.y, 1, 1e-5);
  // 90 about x turns forward into down; 90 about y then turns right into back.
  glm::vec3 forward = euler(90, 90, 0) * glm::vec3(0, 0, 1);
  // With y before x, forward would end up pointing right and y would be 0.
  EXPECT_NEAR(forward.y, -1, 1e-5);
  glm::vec3 turned = euler(0, 90, 0) * glm::vec3(0, 0, 1);
  EXPECT_NEAR(turned.x, 1, 1e-5) << "positive y turns forward to the right";
}

TEST(MathTest, EulerRoundTripsIntoZeroTo360) {
  const glm::vec3 angles[] = {{0, 0, 0}, {10, 20, 30}, {-10, -20, -30}, {80, 350, 5}, {0, 450, 0}, {45, 180, 270}};
  for (const glm::vec3& a : angles) {
    glm::vec3 back = eulerAngles(euler(a));
    for (int i = 0; i < 3; ++i) {
      EXPECT_GE(back[i], 0.0f);
      EXPECT_LT(back[i], 360.0f);
    }
    // The input 450 can only come back as an equal rotation, so rotations are compared here and
    // not the numbers.
    EXPECT_LT(angleBetween(euler(back), euler(a)), 1e-2f) << a.x << "," << a.y << "," << a.z;
  }
  glm::vec3 back = eulerAngles(euler(-10, -20, -30));
  EXPECT_NEAR(back.x, 350, 1e-3);
  EXPECT_NEAR(back.y, 340, 1e-3);
  EXPECT_NEAR(back.z, 330, 1e-3);
}

TEST(SmoothingTest, ReachesTargetWithoutOvershoot) {
  // Velocity has to start at zero and belong to one value; sharing it would mix two motions.
  float value = 0, velocity = 0;
  float highest = 0;
  // 300 steps are 5 s, over 16 smooth times, so what is left of the gap is tiny.
  for (int i = 0; i < 300; ++i) {
    value = smoothDamp(value, 10, velocity, 0.3f, 1.0f / 60.0f);
    highest = std::max(highest, value);
  }
  EXPECT_NEAR(value, 10, 1e-3);
  EXPECT_LE(highest, 10.0f);

  float angle = 350, angleVelocity = 0;
  for (int i = 0; i < 300; ++i) angle = smoothDampAngle(angle, 10, angleVelocity, 0.2f, 1.0f / 60.0f);
  // The angle may end near 370 instead of 10, so it is wrapped before the check.
  EXPECT_NEAR(repeat(angle, 360), 10, 1e-2) << "goes the short way, through 360";

  glm::vec3 point{0}, pointVelocity{0};
  for (int i = 0; i < 300; ++i) point = smoothDamp(point, glm::vec3(3, 4, 0), pointVelocity, 0.25f, 1.0f / 60.0f);
  EXPECT_NEAR(glm::length(point - glm::vec3(3, 4, 0)), 0, 1e-3);
}

TEST(SmoothingTest, FollowsACriticallyDampedSpring) {
  // From rest, a critically damped spring with omega = 2 / smoothTime has covered
  // 1 - (1 + omega t) exp(-omega t) of the way: 0.594 after one smooth time.
  float value = 0, velocity = 0;
  // Sixty steps make 1 s, one smooth time, so omega t is 2 and the formula gives 1 - 3 * exp(-2).
  for (int i = 0; i < 60; ++i) value = smoothDamp(value, 1, velocity, 1.0f, 1.0f / 60.0f);
  EXPECT_NEAR(value, 0.594f, 0.02f);
}

}  // namespace
}  // namespace outrider
