/*
 * Rides the complete game bike on flat ground and checks its wheels, brakes, gears, drag and
 * sound, and how it crashes, stops, respawns and ends the game. Input arrives through the touch
 * operations such as BikeAccelForward() or, in simple mode, through queued keys; the controller
 * turns it into wheel torques during physics steps, and the tests read the results from the wheel
 * colliders and the body. steps() is for values that change per physics step, frames() for
 * behaviour timed in seconds. Each test starts with the bike already settled on its suspension,
 * which the contact checks depend on.
 */
#include <gtest/gtest.h>

#include "BikeFixture.h"
#include "motorbike/BikeAnimation.h"
#include "motorbike/BikeCamera.h"
#include "motorbike/BikeControl.h"
#include "platform/animation/AnimationStateMachine.h"
#include "platform/audio/AudioSource.h"
#include "platform/input/InputService.h"
#include "platform/math/Math.h"
#include "platform/physics/Collider.h"
#include "platform/physics/RigidBody.h"
#include "platform/physics/WheelCollider.h"

namespace outrider::testing {
namespace {

// The game's bike on flat ground, with a chase camera.
class BikeControlTest : public BikeFixture {
 protected:
  // The bike is created 0.75 above the origin and gets half a second to sink onto its springs.
  // Without that wait the first assertions would see it still moving.
  void SetUp() override {
    BikeFixture::SetUp();
    useGameBike();
    loadScene(R"({"objects": [
      {"name": "Ground", "position": [0, -0.5, 0], "components": [{"type": "BoxCollider", "size": [400, 1, 400]}]},
      {"name": "Camera", "tag": "MainCamera", "components": [{"type": "Camera"}, {"type": "BikeCamera"}]},
      {"template": "Motorbike", "name": "Motorbike", "position": [0, 0.75, 0]}]})");
    bike_ = &component<BikeControl>("Motorbike");
    body_ = &component<RigidBody>("Motorbike");
    frames(30);  // settle on the suspension
  }
  // One physics step per frame: frames of exactly the fixed step.
  void steps(int count) { frames(count, 0.02f); }
  // Index 0 is the front wheel and 1 the driven rear wheel, as everywhere in these tests.
  WheelCollider& collider(int wheel) { return *bike_->wheels[static_cast<size_t>(wheel)].collider; }
  // This is the collider on the visible wheel, separate from the wheel collider that carries the
  // suspension. The two take turns: riding uses the one, a crash the other.
  Collider* drawnWheelCollider(int wheel) {
    return bike_->wheels[static_cast<size_t>(wheel)].wheel->find<Collider>();
  }
  BikeControl* bike_ = nullptr;
  RigidBody* body_ = nullptr;
};

TEST_F(BikeControlTest, CreationBuildsTwoWheelCollidersOnTheCentreLine) {
  const WheelComponent& front = bike_->wheels[0];
  const WheelComponent& rear = bike_->wheels[1];
  ASSERT_NE(front.collider, nullptr);
  ASSERT_NE(rear.collider, nullptr);
  EXPECT_EQ(front.collider->object().name(), "WheelFront");
  EXPECT_EQ(rear.collider->object().name(), "WheelBack");
  EXPECT_EQ(front.collider->object().parent(), &bike_->object());
  EXPECT_FALSE(front.drive);
  EXPECT_TRUE(rear.drive);
  EXPECT_EQ(front.maxSteer, 30.0f);
  EXPECT_EQ(rear.maxSteer, 0.0f);
  for (const WheelComponent* w : {&front, &rear}) {
    const WheelCollider& c = *w->collider;
    EXPECT_EQ(c.transform().localPosition().x, 0.0f);
    // World positions can be subtracted here because the bike stands with heading 0, so its local
    // z runs along the world's.
    EXPECT_NEAR(c.transform().localPosition().z, w->wheel->transform().position().z - bike_->transform().position().z, 0.05f);
    // The axle's creation place; its height moves with the suspension since.
    EXPECT_EQ(w->startPos.x, w->axle->transform().localPosition().x);
    EXPECT_EQ(w->startPos.z, w->axle->transform().localPosition().z);
    EXPECT_FLOAT_EQ(c.suspensionDistance, 0.2f);
    EXPECT_FLOAT_EQ(c.suspensionSpring.spring, 35000.0f);
    EXPECT_FLOAT_EQ(c.suspensionSpring.damper, 4000.0f);
    EXPECT_FLOAT_EQ(c.radius, 0.3f);
    EXPECT_FLOAT_EQ(c.mass, bike_->bikeWheels.setting.Weight);
    EXPECT_FLOAT_EQ(c.forwardFriction.extremumSlip, 0.4f);
    EXPECT_FLOAT_EQ(c.forwardFriction.asymptoteSlip, 0.8f);
    EXPECT_FLOAT_EQ(c.forwardFriction.asymptoteValue, 0.5f);
    EXPECT_FLOAT_EQ(c.sidewaysFriction.extremumSlip, 0.2f);
    EXPECT_FLOAT_EQ(c.sidewaysFriction.asymptoteSlip, 0.5f);
    EXPECT_FLOAT_EQ(c.sidewaysFriction.asymptoteValue, 0.75f);
    EXPECT_FLOAT_EQ(c.forwardFriction.extremumValue, 1.0f);
  }
  // Still the exact creation height, although the bike has sunk since: the pose is recorded before
  // it settles.
  EXPECT_EQ(bike_->startingPosition, glm::vec3(0, 0.75f, 0));
  EXPECT_EQ(bike_->audioSource.get(), bike_->object().find<AudioSource>());
  EXPECT_NE(bike_->bikeAnimation.get(), nullptr);
}

TEST_F(BikeControlTest, AtRestTheBikeStandsStillOnBothWheelsWithCoastBrakes) {
  const glm::vec3 at = bike_->transform().position();
  const glm::vec3 angles = bike_->transform().angles();
  float highest = 0.0f;
  // Samples every frame, since a shake that happens to end where it began would escape a single
  // comparison at the end. The peak speed is kept for the same reason.
  for (int i = 0; i < 120; ++i) {
    frames(1);
    highest = std::max(highest, bike_->speed);
    // No visible shake: height and pitch hold still.
    EXPECT_NEAR(bike_->transform().position().y, at.y, 0.002f);
    // deltaAngle takes the short way round, so a pitch that crosses from 0 to just under 360
    // counts as a tiny change.
    EXPECT_NEAR(deltaAngle(bike_->transform().angles().x, angles.x), 0.0f, 0.05f);
  }
  EXPECT_LT(highest, 0.5f);
  EXPECT_LT(glm::distance(at, bike_->transform().position()), 0.05f);
  EXPECT_TRUE(bike_->grounded);
  EXPECT_EQ(collider(0).brakeTorque, bike_->bikeSetting.coastBrake);
  EXPECT_EQ(collider(1).brakeTorque, bike_->bikeSetting.coastBrake);
  EXPECT_NEAR(bike_->transform().angles().z, 0.0f, 1e-3f);
  EXPECT_EQ(body_->constraints(), static_cast<uint32_t>(FreezeRotationZ));
  EXPECT_EQ(body_->centreOfMass, bike_->bikeSetting.shiftCentre);
}

TEST_F(BikeControlTest, TouchThrottleWithBothButtonsHeldIsForward) {
  bike_->BikeAccelForward(1);
  // Backward is stored as -1, so simply adding the two buttons would give 0 and leave the bike
  // coasting.
  bike_->BikeAccelBack(-1);
  steps(1);
  EXPECT_EQ(bike_->accel, 1.0f);
  // Throttle has to lift the coast brake from the driven wheel, or the motor would work against
  // it.
  EXPECT_EQ(collider(1).brakeTorque, 0.0f);
  EXPECT_GT(collider(1).motorTorque, 0.0f);
}

TEST_F(BikeControlTest, SimpleModeRidesOnTheKeyboard) {
  bike_->controlMode = ControlMode::simple;
  bike_->BikeAccelForward(1);  // the buttons are not read in this mode
  InputService& input = runtime().service<InputService>();
  steps(1);
  EXPECT_EQ(bike_->accel, 0.0f);
  for (Key key : {Key::Up, Key::Right, Key::Space, Key::LeftShift}) input.queue(KeyInput{key, true});
  // A key stays held until its release is queued, so one press event lasts through the whole
  // second in which throttle and steering build up.
  frames(60);
  EXPECT_NEAR(bike_->accel, 1.0f, 1e-3f);
  EXPECT_NEAR(bike_->steer, 1.0f, 1e-3f);
  EXPECT_TRUE(bike_->brake);
  EXPECT_TRUE(bike_->shift);
  for (Key key : {Key::Up, Key::Right, Key::Space, Key::LeftShift}) input.queue(KeyInput{key, false});
  frames(60);
  // The forward button still holds 1 here, so an exact 0 shows again that this mode takes its
  // throttle from the keys.
  EXPECT_EQ(bike_->accel, 0.0f);
  EXPECT_FALSE(bike_->brake);
  EXPECT_FALSE(bike_->shift);
}

TEST_F(BikeControlTest, HandBrakeWithThrottleInSecondGearBrakesTheRearOnlyAndLoosensItsGrip) {
  // First gear with throttle and hand brake is a burnout, which follows other rules. Second gear
  // avoids it, and switching automatic off keeps the gearbox from leaving it.
  bike_->currentGear = 2;
  bike_->bikeSetting.automatic = false;
  bike_->BikeAccelForward(1);
  steps(5);
  // The front wheel must be free of the coast brake before the hand brake goes on; otherwise the
  // later check for 0 on this wheel would say nothing about the hand brake.
  ASSERT_EQ(collider(0).brakeTorque, 0.0f);
  const float slipBefore = bike_->slip;
  bike_->BikeBrake(true);
  steps(1);
  EXPECT_EQ(collider(1).brakeTorque, bike_->bikeSetting.brakePower);
  EXPECT_EQ(collider(0).brakeTorque, 0.0f);  // keeps the previous step's torque
  EXPECT_GT(bike_->slip, slipBefore);
  // Slip builds up gradually, so it gets 400 * 0.02 = 8 s to come close to 3.
  steps(400);
  EXPECT_NEAR(bike_->slip, 3.0f, 0.05f);
  // Grip is the set stiffness divided by slip, so at a slip of 3 the rear tyre keeps about a third
  // of it sideways.
  EXPECT_NEAR(collider(1).sidewaysFriction.stiffness, bike_->bikeSetting.stiffness / bike_->slip, 1e-4f);
  EXPECT_LT(collider(1).forwardFriction.stiffness, bike_->bikeSetting.stiffness / 2.9f);
  EXPECT_EQ(bike_->wantedRPM, 0.0f);
}

TEST_F(BikeControlTest, BurnoutInFirstFeedsIdleTimesThrottleToTheEngine) {
  bike_->BikeAccelForward(1);
  bike_->BikeBrake(true);
  // Starting from 0 leaves nothing of the settled engine speed in the result: one step gives 700 *
  // 9 * 0.05 = 315.
  bike_->motorRPM = 0;
  steps(1);
  EXPECT_NEAR(bike_->motorRPM, 700.0f * 9.0f * 0.05f, 0.5f);
  EXPECT_NE(bike_->bikeSetting.shiftCentre.z, 0.0f);
  // The body's centre of mass may differ from the set one during a burnout, so it only has to lie
  // within 0.26 of it.
  EXPECT_NEAR(body_->centreOfMass.z, bike_->bikeSetting.shiftCentre.z, 0.26f);
}

TEST_F(BikeControlTest, BackwardAtStandstillShiftsIntoReverseAndDrivesBackwards) {
  bike_->BikeAccelBack(-1);
  steps(1);
  EXPECT_EQ(bike_->currentGear, 0);
  EXPECT_EQ(bike_->accel, 1.0f);  // negated by the reverse rule
  steps(100);
  // speed has no sign, so the direction is read from the velocity along the bike's forward axis.
  EXPECT_LT(glm::dot(body_->velocity(), bike_->transform().forward()), 0.0f);
  EXPECT_GT(bike_->speed, 10.0f);
  // Above 10 units in reverse the drive is cut (the wheel's spin rolls on).
  EXPECT_EQ(collider(1).motorTorque, 0.0f);
  // Forward below 5 units goes back into first.
  bike_->BikeAccelBack(0);
  bike_->BikeAccelForward(1);
  // How long the bike needs to slow down is not fixed, so this waits for the gear change for up to
  // 200 steps, or 4 s. If it never comes, the check below fails and the test does not hang.
  for (int i = 0; i < 200 && bike_->currentGear == 0; ++i) steps(1);
  EXPECT_EQ(bike_->currentGear, 1);
}

TEST_F(BikeControlTest, CrashModeFreesTheBodyAndSwapsTheColliders) {
  steps(1);
  // Records the riding state first: suspension colliders on, drawn wheels' colliders off. The
  // crash has to reverse both.
  EXPECT_TRUE(collider(0).enabled());
  EXPECT_FALSE(drawnWheelCollider(0)->enabled());
  bike_->crash = true;
  bike_->controlMode = ControlMode::simple;
  // Steering and wheelie start away from 0, so the zeros checked below must come from the crash.
  bike_->steer = 0.5f;
  bike_->Wheelie = 10;
  steps(2);  // the wheel colliders drop their contact at the step after they are switched off
  EXPECT_EQ(body_->constraints(), static_cast<uint32_t>(FreezeNone));
  EXPECT_EQ(body_->centreOfMass, glm::vec3(0.0f));
  for (int w : {0, 1}) {
    EXPECT_FALSE(collider(w).enabled());
    EXPECT_TRUE(drawnWheelCollider(w)->enabled());
  }
  EXPECT_EQ(bike_->steer, 0.0f);
  EXPECT_EQ(bike_->Wheelie, 0.0f);
  // The lean is taken out as well: the main body returns to its unrotated pose on the bike.
  EXPECT_EQ(bike_->bikeSetting.MainBody->transform().localRotation(), glm::quat(1, 0, 0, 0));
  // No wheel touches: not grounded, no angular drag.
  EXPECT_FALSE(bike_->grounded);
  EXPECT_EQ(body_->angularDrag, 0.0f);
}

TEST_F(BikeControlTest, StoppedOnTheGroundHoldsWithHighAngularDrag) {
  steps(1);
  // On the ground the angular drag is 10 while riding and 10000 once stopped. The second value
  // appears only after a step, because the controller sets it there and StopBike() does not.
  EXPECT_EQ(body_->angularDrag, 10.0f);
  bike_->StopBike();
  EXPECT_TRUE(bike_->bikeStopped);
  EXPECT_FALSE(body_->useGravity);
  EXPECT_EQ(body_->drag, 25000.0f);
  EXPECT_EQ(body_->velocity(), glm::vec3(0.0f));
  EXPECT_FALSE(bike_->audioSource->enabled());
  EXPECT_FALSE(bike_->bikeSounds.nitro->enabled());
  // The component keeps running after a stop; the bike is held by having no gravity, no velocity
  // and a very high drag.
  EXPECT_TRUE(bike_->enabled());
  steps(1);
  EXPECT_EQ(body_->angularDrag, 10000.0f);
  // The pitch is still worked out for a silent engine.
  bike_->motorRPM = 4000;
  steps(1);
  EXPECT_GT(bike_->audioSource->pitch, 1.5f);
  bike_->EnableBikeAudio();
  EXPECT_TRUE(bike_->audioSource->enabled());
}

TEST_F(BikeControlTest, WheelieLiftsTheFrontOffTheGroundForTheStep) {
  bike_->Wheelie = 20;
  bike_->shifting = true;
  // The lowest place the axle can reach: its creation height less the full suspension travel. The
  // front axle is drawn there when its wheel counts as off the ground.
  const float extended = bike_->wheels[0].startPos.y - bike_->bikeWheels.setting.Distance;
  steps(1);
  EXPECT_FLOAT_EQ(bike_->wheels[0].axle->transform().localPosition().y, extended);
  EXPECT_TRUE(bike_->grounded);  // the rear wheel decides
  // The rear axle must not be at full travel, which shows that its wheel still carries the bike.
  EXPECT_NE(bike_->wheels[1].axle->transform().localPosition().y,
            bike_->wheels[1].startPos.y - bike_->bikeWheels.setting.Distance);
}

TEST_F(BikeControlTest, RespawnStopsTheBikeDeadAndTwoRespawnsOverlapTheirDrag) {
  bike_->BikeAccelForward(1);
  frames(120);
  ASSERT_GT(bike_->speed, 10.0f);
  // Each call starts its own timed sequence that sets the drag back to 0 after half a second, and
  // a second call does not cancel the first. The drag is therefore released 0.5 s after the first
  // call, although the second came at 0.3 s and would end at 0.8 s.
  bike_->RespawnBike({5, 0.75f, 5}, {0, 90, 0});
  EXPECT_EQ(body_->velocity(), glm::vec3(0.0f));
  EXPECT_EQ(body_->drag, 10000.0f);
  EXPECT_NEAR(glm::distance(bike_->transform().position(), glm::vec3(5, 0.75f, 5)), 0.0f, 1e-4f);
  EXPECT_NEAR(bike_->transform().angles().y, 90.0f, 1e-3f);
  frames(18);  // 0.3 s
  bike_->RespawnBike({5, 0.75f, 5}, {0, 90, 0});
  frames(10);  // 0.467 s after the first
  EXPECT_EQ(body_->drag, 10000.0f);
  frames(3);   // 0.517 s: the first sequence ends, 0.3 s before the second
  EXPECT_EQ(body_->drag, 0.0f);
  frames(12);  // 0.717 s: the second is still waiting, drag stays 0
  EXPECT_EQ(body_->drag, 0.0f);
  frames(6);   // 0.817 s: the second sets it to 0 again
  EXPECT_EQ(body_->drag, 0.0f);
  // The forward button has been held since the start of the test, so the bike picks up speed again
  // without new input.
  frames(60);
  EXPECT_GT(bike_->speed, 3.0f);  // it can move again
}

TEST_F(BikeControlTest, GameOverResetHoldsTheBikeUntilStartAfterReset) {
  bike_->BikeAccelForward(1);
  frames(30);
  bike_->ResetBikeGameOver();
  EXPECT_TRUE(bike_->isReset);
  EXPECT_EQ(bike_->accelFwd, 0.0f);
  EXPECT_EQ(body_->velocity(), glm::vec3(0.0f));
  // The reset takes the bike to a fixed place in the air, not to its startingPosition.
  EXPECT_NEAR(glm::distance(bike_->transform().position(), glm::vec3(45, 6, 50)), 0.0f, 1e-4f);
  EXPECT_FALSE(bike_->audioSource->enabled());
  // Every frame ends with the bike's velocities zeroed, so it hangs in the air.
  for (int i = 0; i < 60; ++i) {
    // Pushes the bike every tenth frame to prove that the hold is renewed each frame and not
    // applied once.
    if (i % 10 == 0) body_->setVelocity({3, 0, 3});
    frames(1);
    EXPECT_EQ(body_->velocity(), glm::vec3(0.0f));
  }
  // Some drift is allowed, because a push can act for one physics step before it is cleared: six
  // pushes of 4.24 units a second for 0.02 s add up to about 0.51.
  EXPECT_LT(glm::distance(bike_->transform().position(), glm::vec3(45, 6, 50)), 0.6f);
  EXPECT_TRUE(bike_->enabled());
  bike_->StartBikeAfterReset();
  EXPECT_FALSE(bike_->isReset);
  EXPECT_TRUE(bike_->audioSource->enabled());
  frames(2);
  // The same kind of push as before now has to survive the frame.
  body_->setVelocity({0, 0, 3});
  frames(1);
  EXPECT_GT(glm::length(body_->velocity()), 1.0f);
}

TEST_F(BikeControlTest, StartAfterResetWithoutAResetOnlyEnablesTheEngineSound) {
  // Silences the bike first, so the engine sound found on afterwards must have been started by the
  // call.
  bike_->DisableBikeAudio();
  const glm::vec3 at = bike_->transform().position();
  bike_->StartBikeAfterReset();
  EXPECT_TRUE(bike_->audioSource->enabled());
  EXPECT_FALSE(bike_->bikeSounds.nitro->enabled());
  EXPECT_FALSE(bike_->isReset);
  // No frame has run since the position was read, so an exact match shows that the call itself
  // moves nothing.
  EXPECT_EQ(bike_->transform().position(), at);
}

TEST_F(BikeControlTest, GameOverFreesTheBodyStopsTheCameraAndFliesTheRiderAway) {
  bike_->BikeAccelForward(1);
  bike_->BikeShift(true);
  // Rides with throttle and nitro on, so the game over has real input to clear.
  frames(30);
  // Fetched before the game over, while the rider still has this path; the pointer stays usable
  // after the rider leaves the bike.
  SceneObject* rider = runtime().findByPath("Motorbike/MainBody/Rider");
  ASSERT_NE(rider, nullptr);
  bike_->BikeGameOver();
  // The controller is switched off here, unlike after ResetBikeGameOver(), where it keeps running
  // to hold the bike.
  EXPECT_FALSE(bike_->enabled());
  EXPECT_EQ(bike_->accelFwd, 0.0f);
  EXPECT_FALSE(bike_->shift);
  EXPECT_EQ(body_->constraints(), static_cast<uint32_t>(FreezeNone));
  EXPECT_EQ(body_->centreOfMass, glm::vec3(0.0f));
  EXPECT_EQ(body_->angularDrag, 0.0f);
  EXPECT_FALSE(component<BikeCamera>("Camera").enabled());
  EXPECT_FALSE(bike_->audioSource->enabled());
  BikeAnimation& animation = *rider->find<BikeAnimation>();
  EXPECT_FALSE(animation.ikActive);
  EXPECT_EQ(rider->parent(), nullptr);
  EXPECT_TRUE(runtime().findByPath("Rider/Hips/Torso/JetPack")->isShown());
  const glm::vec3 start = rider->transform().position();
  // At 4 s the rider is still flying in view; the next 190 frames bring the total to 7.17 s, by
  // which time it must be hidden.
  frames(60 * 4);
  EXPECT_EQ(rider->find<AnimationStateMachine>()->currentStateName(), "Flying");
  EXPECT_GT(glm::distance(rider->transform().position(), start), 10.0f);
  EXPECT_TRUE(rider->isShown());
  frames(60 * 3 + 10);
  EXPECT_FALSE(rider->isShown());
  // The driving operations still store values nobody reads.
  bike_->BikeAccelForward(1);
  EXPECT_EQ(bike_->accelFwd, 1.0f);
}

}  // namespace
}  // namespace outrider::testing
