// What the bike's rules draw, read from the drawn objects on the test track:
// the wheelie about the rear wheel, the lean, the steering head, the wheel
// spin and the nitro flames.

#include <cmath>

#include <gtest/gtest.h>

#include "TrackRun.h"
#include "platform/math/Math.h"
#include "platform/render/ParticleEmitter.h"

namespace outrider::testing {
namespace {

SceneObject& drawn(TrackRun& run, const char* path) {
  return *run.runtime_.findByPath(std::string("Motorbike/MainBody/") + path);
}
float roadHeight(const glm::vec3& p) { return p.y; }  // the track's road is at y = 0

TEST(DrawnBike, ANitroWheelieLiftsTheFrontAndKeepsTheRearTyreOnTheRoad) {
  TrackRun run;
  run.bike->BikeAccelForward(1);
  run.until([&] { return run.bike->speed > 60.0f; }, 20.0f);
  run.bike->BikeShift(true);
  run.until([&] { return run.bike->Wheelie > 30.0f; }, 3.0f);
  ASSERT_GT(run.bike->Wheelie, 30.0f);
  const glm::vec3 rear = drawn(run, "AxleBack/WheelBack").transform().position();
  const glm::vec3 front = drawn(run, "Steer/AxleFront/WheelFront").transform().position();
  const float radius = run.bike->bikeWheels.setting.Radius;
  EXPECT_NEAR(roadHeight(rear), radius, 0.12f) << "the rear tyre sinks into the road or floats";
  EXPECT_GT(roadHeight(front), radius + 0.5f) << "the front is not up";
  // The flames burn while the nitro fires.
  EXPECT_GT(drawn(run, "NitroFlameLeft").find<ParticleEmitter>()->emissionRate, 20.0f);
  EXPECT_GT(drawn(run, "NitroFlameRight").find<ParticleEmitter>()->particleCount(), 0u);
  run.bike->BikeShift(false);
  run.seconds(2.0f);
  EXPECT_EQ(run.bike->Wheelie, 0.0f);
  EXPECT_LT(drawn(run, "NitroFlameLeft").find<ParticleEmitter>()->emissionRate, 1.0f);
}

TEST(DrawnBike, LeansIntoATurnAtSpeedAndTurnsTheSteeringHeadWithTheFrontWheel) {
  TrackRun run;
  run.bike->BikeAccelForward(1);
  run.until([&] { return run.bike->speed > 100.0f; }, 20.0f);
  run.bike->BikeSteer(1);
  run.seconds(0.6f);
  // Steering right leans the drawn body right (its up tilts towards +x of the bike) while the body stays level.
  const glm::vec3 up = drawn(run, "Seat").transform().up();
  const glm::vec3 right = run.bike->transform().right();
  EXPECT_GT(glm::dot(up, right), std::sin(glm::radians(15.0f))) << "no lean into the turn";
  EXPECT_NEAR(deltaAngle(run.bike->transform().angles().z, 0.0f), 0.0f, 1.0f);
  // The steering head's turn is the front wheel's steer angle.
  const float steerAngle = run.bike->wheels[0].collider->steerAngle;
  ASSERT_GT(std::fabs(steerAngle), 1.0f);
  const glm::quat head = run.bike->bikeSetting.bikeSteer->transform().localRotation();
  const glm::quat turn = glm::inverse(run.bike->SteerRotation) * head;
  EXPECT_NEAR(deltaAngle(eulerAngles(turn).y, steerAngle), 0.0f, 0.5f);
}

TEST(DrawnBike, WheelsSpinAtTheirRpmAndStandWhenBraked) {
  TrackRun run;
  run.bike->BikeAccelForward(1);
  run.seconds(2.0f);
  SceneObject& rear = drawn(run, "AxleBack/WheelBack");
  const float step = run.runtime_.time().fixedStep;
  for (int i = 0; i < 5; ++i) {
    const float before = run.bike->wheels[1].rotation;
    const float rpm = run.bike->wheels[1].collider->rpm();  // what the step reads: the last step's
    run.runtime_.frame(step);  // exactly one physics step
    const float turned = repeat(run.bike->wheels[1].rotation - before, 360.0f);
    EXPECT_NEAR(turned, repeat(rpm * 360.0f / 60.0f * step, 360.0f), 0.5f) << "step " << i;
  }
  EXPECT_NEAR(deltaAngle(eulerAngles(rear.transform().localRotation()).x,
                         eulerAngles(euler(run.bike->wheels[1].rotation, 0, 0)).x), 0.0f, 0.5f);
  // Braking hard holds the drawn spin where the wheel last turned freely,
  // give or take the one step of spin the wheel still has.
  run.bike->BikeAccelForward(0);
  run.bike->BikeAccelBack(-1);
  run.seconds(0.3f);
  for (int i = 0; i < 10; ++i) {
    const float spin = std::fabs(run.bike->wheels[1].collider->rpm()) * 360.0f / 60.0f * step;
    run.runtime_.frame(step);
    EXPECT_NEAR(deltaAngle(run.bike->wheels[1].rotation, run.bike->w_rotate), 0.0f, spin + 0.5f) << "step " << i;
  }
}

TEST(DrawnBike, AFullNitroReserveBurnsForFiveSecondsThenTheFlamesAndHissStop) {
  TrackRun run;
  run.bike->BikeAccelForward(1);
  run.until([&] { return run.bike->speed > 60.0f && run.bike->currentGear >= 2; }, 20.0f);
  ASSERT_EQ(run.bike->powerShift, 100.0f);
  run.bike->BikeShift(true);
  float burning = 0.0f;
  bool stopped = false;
  for (int i = 0; i < 8 * 60 && !stopped; ++i) {
    run.seconds(1.0f / 60.0f);
    if (run.bike->shifting && run.bike->powerShift > 0.0f) burning += 1.0f / 60.0f;
    stopped = burning > 0.0f && run.bike->powerShift == 0.0f;
  }
  EXPECT_NEAR(burning, 5.0f, 0.1f);
  run.seconds(1.0f);
  EXPECT_LT(run.bike->bikeSounds.nitro->volume, 0.5f) << "the hiss keeps on after the reserve ran dry";
  EXPECT_LT(drawn(run, "NitroFlameLeft").find<ParticleEmitter>()->emissionRate, 1.0f);
}

}  // namespace
}  // namespace outrider::testing
