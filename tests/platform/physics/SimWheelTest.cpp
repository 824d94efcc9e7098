// Wheels: friction curve, and a two-wheel rig on flat ground.

#include <gtest/gtest.h>

#include <cmath>

#include "platform/physics/SimWorld.h"
#include "SimShapes.h"

namespace outrider::physics {
namespace {

constexpr float kTwoPi = 6.28318530717959f;

TEST(GripCurve, RisesToTheExtremumThenFallsToTheAsymptote) {
  GripCurve curve{0.4f, 1.0f, 0.8f, 0.5f, 1.0f};
  struct Case {
    float slip, value;
  };
  for (Case c : {Case{0.0f, 0.0f}, Case{0.2f, 0.75f}, Case{0.4f, 1.0f}, Case{0.6f, 0.75f}, Case{0.8f, 0.5f},
                 Case{3.0f, 0.5f}, Case{-0.2f, -0.75f}, Case{-5.0f, -0.5f}})
    EXPECT_NEAR(curve.evaluate(c.slip), c.value, 1e-5f) << "slip " << c.slip;
  // Zero slope at the extremum from both sides: no kink.
  EXPECT_NEAR(curve.evaluate(0.399f), curve.evaluate(0.401f), 1e-4f);
  // A curve whose asymptote lies before its extremum falls straight to the asymptote.
  GripCurve odd{0.4f, 1.0f, 0.2f, 0.6f, 1.0f};
  EXPECT_NEAR(odd.evaluate(0.5f), 0.6f, 1e-5f);
}

// A 200 kg two-wheeler that cannot roll over, on a flat 400 m ground.
struct Rig {
  static constexpr float kRadius = 0.3f;
  World world;
  Body& body;
  Wheel& front;
  Wheel& rear;

  Rig() : body(makeBody(world)), front(world.createWheel(body)), rear(world.createWheel(body)) {
    ShapeGeometry ground;
    ground.kind = ShapeKind::Box;
    ground.size = {400.0f, 1.0f, 400.0f};
    world.createShape(ground).setPose({0.0f, -0.5f, 0.0f}, kNoTurn);
    front.setMount({0.0f, 0.0f, 0.8f}, kNoTurn);
    rear.setMount({0.0f, 0.0f, -0.8f}, kNoTurn);
    for (Wheel* w : {&front, &rear}) {
      w->settings.radius = kRadius;
      w->settings.suspensionDistance = 0.2f;
      w->settings.spring = 35000.0f;
      w->settings.damper = 4000.0f;
      w->settings.mass = 20.0f;
    }
  }
  static Body& makeBody(World& world) {
    Body& b = world.createBody({0.0f, 0.45f, 0.0f}, kNoTurn);
    ShapeGeometry frame;
    frame.kind = ShapeKind::Box;
    frame.size = {0.4f, 0.4f, 2.0f};
    frame.center = {0.0f, 0.3f, 0.0f};
    world.createShape(frame, &b);
    b.setMass(200.0f);
    b.setConstraints(FreezeRotationZ);
    return b;
  }
  void run(float seconds) {
    for (int i = 0; i < static_cast<int>(std::lround(seconds / kStep)); ++i) world.step(kStep);
  }
  float forwardSpeed() const { return glm::dot(body.velocity(), body.rotation() * glm::vec3(0, 0, 1)); }
  static float surfaceSpeed(const Wheel& w) { return w.rpm() * kTwoPi / 60.0f * kRadius; }
};

TEST(SimWheels, RigSettlesOnItsSuspension) {
  Rig rig;
  rig.run(3.0f);
  // Each wheel carries half of 200 kg: 0.1 m to the rest point plus 981 N / 35000 N/m.
  float compression = 0.1f + 100.0f * 9.81f / 35000.0f;
  ASSERT_TRUE(rig.front.isGrounded());
  ASSERT_TRUE(rig.rear.isGrounded());
  EXPECT_NEAR(rig.front.compression(), compression, 0.005f);
  EXPECT_NEAR(rig.body.position().y, Rig::kRadius + 0.2f - compression, 0.005f);
  EXPECT_NEAR(rig.rear.groundHit()->force, 981.0f, 10.0f);
  EXPECT_NEAR(rig.rear.groundHit()->normal.y, 1.0f, 1e-4f);
  EXPECT_LT(glm::length(rig.body.velocity()), 0.01f);
  EXPECT_NEAR(rig.front.center().y, Rig::kRadius, 0.005f);
}

TEST(SimWheels, MotorTorqueAcceleratesWithRpmMatchingGroundSpeed) {
  Rig rig;
  rig.run(1.0f);
  rig.rear.settings.motorTorque = 60.0f;
  rig.run(4.0f);
  float speed = rig.forwardSpeed();
  EXPECT_GT(speed, 3.0f);
  // The driven wheel grips (a little slip drives it); the free front wheel rolls.
  EXPECT_NEAR(Rig::surfaceSpeed(rig.rear), speed, 0.06f * speed);
  EXPECT_NEAR(Rig::surfaceSpeed(rig.front), speed, 0.015f * speed);
  EXPECT_LT(rig.rear.groundHit()->forwardSlip, 0.06f);
  EXPECT_GT(rig.rear.groundHit()->forwardSlip, 0.01f);
  // The body stays on its static sag while it accelerates.
  EXPECT_NEAR(rig.body.position().y, 0.372f, 0.005f);
  EXPECT_LT(std::abs(rig.body.position().x), 0.01f);  // straight ahead

  // Coasting: rolling without slip, both wheels turn at ground speed.
  rig.rear.settings.motorTorque = 0.0f;
  rig.run(1.0f);
  speed = rig.forwardSpeed();
  EXPECT_GT(speed, 2.5f);
  for (const Wheel* w : {&rig.front, &rig.rear}) {
    EXPECT_NEAR(Rig::surfaceSpeed(*w), speed, 0.01f * speed);
    EXPECT_LT(std::abs(w->groundHit()->forwardSlip), 0.01f);
  }
}

// Far more torque than the tyre passes spins the wheel up to the curve's last
// slip and no further, so cutting the torque leaves little spin to push on.
TEST(SimWheels, TooMuchTorqueSpinsTheWheelOnlyToTheLastSlip) {
  Rig rig;
  rig.run(1.0f);
  rig.rear.settings.mass = 300.0f;  // a heavy wheel stores the most spin
  rig.rear.settings.motorTorque = 3000.0f;
  rig.run(0.5f);
  const float slip = rig.rear.groundHit()->forwardSlip;
  EXPECT_GT(slip, 0.6f);
  EXPECT_LE(slip, 0.8f + 1e-3f);
  EXPECT_GT(Rig::surfaceSpeed(rig.rear), 1.5f * rig.forwardSpeed());
  const float atCut = rig.forwardSpeed();
  rig.rear.settings.motorTorque = 0.0f;
  rig.run(2.0f);
  EXPECT_LT(rig.forwardSpeed(), 1.4f * atCut) << "the spun-up wheel kept pushing after the torque was cut";
}

TEST(SimWheels, BrakeTorqueStopsTheRigAndHoldsIt) {
  Rig rig;
  rig.run(1.0f);
  rig.body.setVelocity({0.0f, 0.0f, 10.0f});
  rig.run(0.2f);
  for (Wheel* w : {&rig.front, &rig.rear}) w->settings.brakeTorque = 1500.0f;
  rig.run(4.0f);
  EXPECT_LT(glm::length(rig.body.velocity()), 0.02f);
  EXPECT_EQ(rig.rear.rpm(), 0.0f);
  float z = rig.body.position().z;
  EXPECT_GT(z, 4.0f);  // it did travel before stopping
  rig.run(2.0f);
  EXPECT_NEAR(rig.body.position().z, z, 0.01f);
}

TEST(SimWheels, SlidingSidewaysReportsSidewaysSlip) {
  Rig rig;
  rig.run(1.0f);
  // Rolling forward at 10 m/s with a 2 m/s sideways slide: slip about 0.2.
  rig.body.setVelocity({2.0f, 0.0f, 10.0f});
  for (Wheel* w : {&rig.front, &rig.rear}) w->settings.motorTorque = 0.0f;
  rig.front.settings.brakeTorque = 0.0f;
  rig.world.step(kStep);
  EXPECT_NEAR(rig.rear.groundHit()->sidewaysSlip, 0.2f, 0.03f);
  EXPECT_GT(rig.rear.groundHit()->sidewaysDir.x, 0.99f);

  // Shoved sideways from standstill: a large slip that friction brings to rest.
  Rig still;
  still.run(1.0f);
  still.body.setVelocity({4.0f, 0.0f, 0.0f});
  still.world.step(kStep);
  EXPECT_GT(std::abs(still.rear.groundHit()->sidewaysSlip), 1.0f);
  still.run(2.0f);
  EXPECT_LT(std::abs(still.body.velocity().x), 0.01f);
  EXPECT_LT(std::abs(still.rear.groundHit()->sidewaysSlip), 0.05f);
}

TEST(SimWheels, SteeredWheelTurnsTheRig) {
  Rig rig;
  rig.run(1.0f);
  rig.body.setVelocity({0.0f, 0.0f, 8.0f});
  rig.front.settings.steerAngle = 15.0f;
  rig.run(1.0f);
  glm::vec3 forward = rig.body.rotation() * glm::vec3(0, 0, 1);
  EXPECT_GT(forward.x, 0.1f);  // positive steer turns right (towards +x)
  EXPECT_GT(rig.body.position().x, 0.1f);
}

TEST(SimWheels, DisabledOrAirborneWheelsReportNoGround) {
  Rig rig;
  rig.run(1.0f);
  rig.front.enabled = false;
  rig.world.step(kStep);
  EXPECT_FALSE(rig.front.isGrounded());
  EXPECT_TRUE(rig.rear.isGrounded());

  Rig air;
  air.body.setPosition({0.0f, 5.0f, 0.0f});
  air.rear.settings.motorTorque = 9.0f;  // spins up freely in the air
  air.world.step(kStep);
  EXPECT_FALSE(air.rear.isGrounded());
  EXPECT_FALSE(air.rear.groundHit().has_value());
  EXPECT_NEAR(air.rear.angularVelocity(), 9.0f * kStep / (0.5f * 20.0f * 0.09f), 1e-4f);
  // Fully extended below its mount (placed before this step's fall).
  EXPECT_NEAR(air.front.center().y, 5.0f - 0.2f, 1e-4f);
}

}  // namespace
}  // namespace outrider::physics
