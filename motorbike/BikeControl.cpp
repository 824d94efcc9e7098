/*
 * Simulates the motorbike. Creation builds a collider for each drawn wheel. The physics step reads
 * the input, runs the gear and engine rules, passes over the front and then the rear wheel, and
 * sets torque, steering and engine sound; the frame step poses the drawn bike with lean, wheelie
 * and handlebars. The crash flag divides riding from tumbling, and the put-back and the resets
 * clear it through forgetTrouble. Watching for crashes pauses while the bike is stopped or held in
 * a reset.
 */
#include "motorbike/BikeControl.h"

#include <algorithm>

#include "motorbike/BikeAnimation.h"
#include "motorbike/BikeCamera.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/ComponentDefinition.h"
#include "platform/core/Runtime.h"
#include "platform/input/InputService.h"
#include "platform/math/Math.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/RigidBody.h"
#include "platform/physics/SceneryColliders.h"
#include "platform/physics/WheelCollider.h"
#include "platform/render/ParticleEmitter.h"

namespace outrider {

namespace {
// The timed point runs' reset point.
const glm::vec3 kTimedRunResetPoint{45.0f, 6.0f, 50.0f};
// High enough to hold the body practically still; StopBike zeroes the velocities as well.
constexpr float kStopDrag = 25000.0f;
constexpr float kRespawnDrag = 10000.0f;
constexpr float kGroundedAngularDrag = 10.0f;
constexpr float kHeldAngularDrag = 10000.0f;
constexpr float kAirborneDownForce = -1000.0f;
// A crash throws the bike: roll and pitch rates (rad/s) and an upward hop (m/s).
constexpr float kCrashRoll = 5.0f;
constexpr float kCrashPitch = -2.0f;
constexpr float kCrashHop = 3.0f;
// Put back this far above a safe point, so the wheels drop onto the ground.
constexpr float kPutBackLift = 0.3f;
// Seconds the engine's tone takes from dullest to brightest.
constexpr float kToneSettleSeconds = 0.15f;
// A teleport of body and object; velocities are the callers' business. The
// upright-keeping rotation move of the last frame was aimed from the old pose:
// it is replaced, or it would turn the bike back over at the next step.
// The wheels stop too: one still spinning from the ride before would drive
// the bike off where it was put down.
void placeBody(RigidBody& body, std::array<WheelComponent, 2>& wheels, const glm::vec3& position,
               const glm::quat& rotation) {
  body.setPosition(position);
  body.setRotation(rotation);
  body.moveRotation(rotation);
  for (WheelComponent& w : wheels)
    if (w.collider) w.collider->stopSpinning();
}
}  // namespace

void WheelComponent::describe(StructDefinition<WheelComponent>& d) {
  d.field("wheel", &WheelComponent::wheel);
  d.field("axle", &WheelComponent::axle);
  d.field("startPos", &WheelComponent::startPos);
  d.field("rotation", &WheelComponent::rotation);
  d.field("maxSteer", &WheelComponent::maxSteer);
  d.field("drive", &WheelComponent::drive);
  d.field("collider", &WheelComponent::collider);
  d.field("pos_y", &WheelComponent::pos_y);
}

void BikeControl::onCreate() {
  bikeStopped = false;
  myRigidbody = object().find<RigidBody>();
  bikeAnimation = object().findBelow<BikeAnimation>();
  // The pose for ResetBikeAtStartingPosition, and putBack's fallback while no safe point is known.
  startingPosition = transform().position();
  startingRotation = transform().angles();
  if (SceneObject* steerHead = bikeSetting.bikeSteer.get()) SteerRotation = steerHead->transform().localRotation();
  if (SceneObject* mainBody = bikeSetting.MainBody.get()) mainBodyStart_ = mainBody->transform().localPosition();

  const ConnectWheel& drawn = bikeWheels.wheels;
  // Index 0 is the front wheel, which steers, and index 1 the rear, which drives. wheelPass,
  // watchForTrouble and onFrame rely on this order.
  wheels[0] = SetWheelComponent(drawn.wheelFront.get(), drawn.AxleFront.get(), false, bikeSetting.maxSteerAngle);
  wheels[1] = SetWheelComponent(drawn.wheelBack.get(), drawn.AxleBack.get(), true, 0.0f);
  // Both colliders on the bike's centre line.
  for (WheelComponent& w : wheels) {
    if (!w.collider) continue;
    Transform& t = w.collider->transform();
    t.setLocalPosition({0.0f, t.localPosition().y, t.localPosition().z});
  }
  const WheelSetting& ws = bikeWheels.setting;
  for (WheelComponent& w : wheels) {
    if (!w.collider) continue;
    WheelCollider& c = *w.collider;
    c.suspensionDistance = ws.Distance;
    c.suspensionSpring.spring = bikeSetting.springs;
    c.suspensionSpring.damper = bikeSetting.dampers;
    c.radius = ws.Radius;
    c.mass = ws.Weight;
    // Forward grip peaks at a slip of 0.4 and has tailed off by 0.8; sideways it peaks earlier, at
    // 0.2, and has tailed off by 0.5.
    c.forwardFriction.extremumSlip = 0.4f;
    c.forwardFriction.asymptoteSlip = 0.8f;
    c.forwardFriction.asymptoteValue = 0.5f;
    // For the rear wheel both stiffness values are only a start, as wheelPass writes them again in
    // each step.
    c.forwardFriction.stiffness = bikeSetting.stiffness;
    c.sidewaysFriction.extremumSlip = 0.2f;
    c.sidewaysFriction.asymptoteSlip = 0.5f;
    c.sidewaysFriction.asymptoteValue = 0.75f;
    c.sidewaysFriction.stiffness = bikeSetting.stiffness;
  }
  audioSource = object().find<AudioSource>();
  // The scene's volume is kept as the full level; each step scales it by the engine's loudness.
  if (AudioSource* engine = audioSource.get()) engineVolume_ = engine->volume;
}

// Adds a collider object at the drawn wheel's position. It takes the bike's rotation and not the
// drawn wheel's, which turns as the wheel spins. Without a drawn wheel the result has no collider,
// and its users check for that.
WheelComponent BikeControl::SetWheelComponent(SceneObject* wheel, SceneObject* axle, bool drive, float maxSteer) {
  WheelComponent w;
  w.drive = drive;
  w.wheel = wheel;
  w.axle = axle;
  w.maxSteer = maxSteer;
  if (!wheel) return w;
  SceneObject& holder = runtime().createObject(wheel->name(), &object());
  holder.transform().setPosition(wheel->transform().position());
  holder.transform().setRotation(euler(transform().angles()));
  // A local height, so it can be read only after the holder has been placed.
  w.pos_y = holder.transform().localPosition().y;
  w.collider = &holder.addComponent<WheelCollider>();
  // The axle's rest position: wheelPass limits the suspension travel around it, and onFrame pivots
  // the wheelie on the rear one.
  if (axle) w.startPos = axle->transform().localPosition();
  return w;
}

KeyboardDriving BikeControl::readKeyboard() const {
  const InputService* input = runtime().findService<InputService>();
  // Without an input service the caller gets a default-built record instead of an error.
  if (!input) return {};
  return {input->axis("Horizontal"), input->axis("Vertical"), input->buttonHeld("Jump"),
          input->keyHeld(Key::LeftShift) || input->keyHeld(Key::RightShift)};
}

// In touch mode the keyboard writes the same record as the buttons.
void BikeControl::readTouchKeys() {
  if (controlMode != ControlMode::touch) return;
  if (const InputService* input = runtime().findService<InputService>()) drivingKeys_.write(*this, *input);
}

// A crash swaps in the drawn wheels' own colliders for the wheel colliders, so the tumbling bike
// still has wheels to land on. A drawn wheel without a collider is skipped.
void BikeControl::setDrawnWheelCollider(int wheel, bool on) {
  if (Collider* own = drawnWheelColliders_[wheel].on(wheels[wheel].wheel.get())) own->setEnabled(on);
}

// One fixed step, in an order that matters: input comes before the gear rules, those before the
// wanted revs, and both wheel passes before the engine's revs, from which torque and sound follow.
void BikeControl::onPhysicsStep() {
  RigidBody* body = myRigidbody;
  if (!body) return;
  const Time& time = runtime().time();
  // A magnitude, so it is positive in reverse as well; the direction has to be read from the gear.
  speed = glm::length(body->velocity()) * drive::kSpeedUnitsPerMetre;
  // Runs before the constraints are chosen, so a crash found now frees the body in this same step.
  if (!isReset && !bikeStopped) watchForTrouble(*body);
  if (!crash) {
    // Riding locks roll and uses the tuned centre of mass. A crash releases all axes and puts the
    // centre at the body's origin.
    body->setConstraints(FreezeRotationZ);
    body->setCentreOfMass(bikeSetting.shiftCentre);
  } else {
    body->setConstraints(FreezeNone);
    body->setCentreOfMass(glm::vec3(0.0f));
  }
  // In touch mode the keys go into the bike's own fields first, so readDrivingInput works with
  // this step's values.
  readTouchKeys();
  readDrivingInput(*this, readKeyboard());
  automaticShift(*this, bikeSetting, time.sinceLevelLoad());
  reverseRule(*this, bikeSetting);
  updateWantedRpm(*this);

  // Filled by driving wheels only. The rear is the only one, so n ends as 1, or as 0 if that wheel
  // has no collider.
  float r = 0.0f;
  int n = 0;
  wheelPass(0, r, n);
  wheelPass(1, r, n);

  const float torque = updateEngineRpm(*this, bikeSetting, r, n);
  for (WheelComponent& w : wheels) {
    if (!w.collider) continue;
    // Only the driving wheel gets torque. Both get a steering angle, but the rear one's is worked
    // out from a maximum of 0.
    if (w.drive) w.collider->motorTorque = driveTorque(*this, torque, w.collider->rpm(), w.collider->motorTorque);
    w.collider->steerAngle = steerAngle(*this, bikeSetting, w.maxSteer);
  }
  if (AudioSource* engine = audioSource.get()) {
    engine->setPitch(enginePitch(*this, bikeSetting));
    engine->setVolume(engineVolume_ * engineLoudness(*this, bikeSetting));
    // Eased, as an engine's note opens and closes with its revs rather than
    // switching with the throttle button.
    engine->setTone(moveTowards(engine->tone, engineTone(*this, bikeSetting), time.fixedStep / kToneSettleSeconds));
  }

  // A crashed bike is free to roll over (its constraints are off); levelling
  // it here would stand it back up every step.
  if (crash) return;
  // Takes the roll out of the body and keeps pitch and heading; the visible lean is put on the
  // drawn main body in onFrame.
  const glm::vec3 e = eulerAngles(body->rotation());
  body->setRotation(euler(e.x, e.y, 0.0f));
}

// One wheel's share of the physics step. The front wheel goes first, so values shared by both,
// such as grounded and the angular drag, end the step as the rear wheel's pass left them, provided
// the rear has a collider.
void BikeControl::wheelPass(int wheel, float& r, int& n) {
  WheelComponent& w = wheels[wheel];
  const bool rear = wheel == 1;
  WheelCollider* collider = w.collider;
  if (!collider) return;
  RigidBody& body = *myRigidbody;
  const Time& time = runtime().time();
  const float dt = time.fixedStep;

  if (w.drive) {
    addDriveContribution(*this, bikeSetting, collider->rpm(), time.scaledTime, r);
    n += 1;
  }
  // The wheel collider and the drawn wheel's collider get opposite states, so the two do not both
  // carry the bike.
  collider->setEnabled(!crash);
  setDrawnWheelCollider(wheel, crash);

  // Goes through a local that the brake rule may change, and is then written back. The wheel's
  // rotation is handed over directly.
  float brakeTorque = collider->brakeTorque;
  brakeAndSlip(*this, bikeSetting, rear, brakeTorque, w.rotation);
  collider->brakeTorque = brakeTorque;

  // Only the rear grip changes while riding; the front keeps the stiffness set on creation.
  if (rear) {
    const float stiffness = rearStiffness(*this, bikeSetting);
    collider->forwardFriction.stiffness = stiffness;
    collider->sidewaysFriction.stiffness = stiffness;
  }

  AudioSource* nitroSound = bikeSounds.nitro.get();
  ParticleEmitter* exhaust1 = nitroFlames_[0].on(bikeParticles.shiftParticle1.get());
  ParticleEmitter* exhaust2 = nitroFlames_[1].on(bikeParticles.shiftParticle2.get());
  // The sound and flame state is copied into a record for the rule to change and applied
  // afterwards. A missing source or emitter reads as 0 and not playing. This part runs in both
  // passes, so with two wheel colliders the rule is applied twice in a step.
  NitroEffects fx;
  fx.volume = nitroSound ? nitroSound->volume : 0.0f;
  fx.playing = nitroSound && nitroSound->isPlaying();
  fx.emission1 = exhaust1 ? exhaust1->emissionRate : 0.0f;
  fx.emission2 = exhaust2 ? exhaust2->emissionRate : 0.0f;
  const bool wasPlaying = fx.playing;
  nitroRule(*this, bikeSetting, dt, fx);
  if (nitroSound) {
    nitroSound->setVolume(fx.volume);
    // Started only on the change to playing, not in each step in which it stays on.
    if (fx.playing && !wasPlaying) nitroSound->play();
    // Stopped only once the volume has reached zero, so a fade can run to its end.
    if (!fx.playing && fx.volume == 0.0f) nitroSound->stop();
  }
  if (exhaust1) exhaust1->emissionRate = fx.emission1;
  if (exhaust2) exhaust2->emissionRate = fx.emission2;

  const float rpm = collider->rpm();
  // Turns revolutions per minute into degrees: 300 rpm over a step of 0.02 seconds add 0.02 * 300
  // * 6 = 36. The wrap keeps the angle below 360.
  w.rotation = repeat(w.rotation + dt * rpm * 360.0f / 60.0f, 360.0f);
  if (SceneObject* drawnWheel = w.wheel.get()) drawnWheel->transform().setLocalRotation(euler(w.rotation, 0.0f, 0.0f));

  SceneObject* axle = w.axle.get();
  glm::vec3 axlePosition = axle ? axle->transform().localPosition() : glm::vec3(0.0f);
  const float travel = bikeWheels.setting.Distance;
  const auto& hit = collider->groundHit();
  float y = axlePosition.y;
  // During a wheelie the front wheel counts as airborne even if its collider still reports the
  // ground, so its axle hangs down.
  if (hit && (rear || Wheelie == 0.0f)) {
    SceneObject* drawnWheel = w.wheel.get();
    const glm::vec3 wheelAt = drawnWheel ? drawnWheel->transform().position() : collider->transform().position();
    // The height of the wheel's centre above the contact, along the bike's own up axis. With a
    // radius of 0.3 and a height of 0.25 the tyre is 0.05 too low, so the axle moves up by 0.05,
    // within the travel allowed around its rest position.
    const float d = glm::dot(wheelAt - hit->point, transform().up());
    y = std::clamp(y - (d - collider->radius), w.startPos.y - travel, w.startPos.y + travel);
    // On the ground the drag damps turning, and far more strongly once the bike is stopped. The
    // other branch drops it to 0, so the bike can rotate freely in the air.
    body.angularDrag = crash || bikeStopped ? kHeldAngularDrag : kGroundedAngularDrag;
    grounded = true;
  } else {
    grounded = false;
    // With no contact the axle hangs at the lower end of its travel.
    y = w.startPos.y - travel;
    body.angularDrag = 0.0f;
    // Added per airborne wheel, so 2000 downwards in a step with both wheels off the ground.
    body.addForce({0.0f, kAirborneDownForce, 0.0f});
  }
  if (axle) axle->transform().setLocalPosition({axlePosition.x, y, axlePosition.z});
}

// Gathers one reading for the recovery rules and acts on their verdict. The rules only judge; the
// changes to the bike are made by startCrash and putBack.
void BikeControl::watchForTrouble(RigidBody& body) {
  BikeRecovery::Reading reading;
  reading.position = body.position();
  reading.rotation = body.rotation();
  reading.velocity = body.velocity();
  if (const auto* physics = runtime().findService<PhysicsWorld>()) reading.gravity = physics->gravity();
  // A wheel without a collider counts as not touching.
  reading.frontContact = wheels[0].collider && wheels[0].collider->isGrounded();
  reading.rearContact = wheels[1].collider && wheels[1].collider->isGrounded();
  reading.underCourse = underCourse(reading.position);
  reading.crashed = crash;
  switch (recovery_.step(reading, runtime().time().fixedStep)) {
    case BikeRecovery::Verdict::Crash: startCrash(); break;
    case BikeRecovery::Verdict::PutBack: putBack(); break;
    case BikeRecovery::Verdict::Ride: break;
  }
}

bool BikeControl::underCourse(const glm::vec3& at) const {
  // Nothing may be ridden under a height field: ground above the bike there
  // means it fell through.
  constexpr float kLookUp = 60.0f;
  const auto* physics = runtime().findService<PhysicsWorld>();
  if (!physics || !physics->hasHeightFields()) return false;
  // The ray starts 60 above the bike and ends at its position, so it finds only what lies
  // overhead. If the first hit is not terrain, a bridge for example, the answer is false.
  const auto hit = physics->raycast(at + glm::vec3(0.0f, kLookUp, 0.0f), {0.0f, -1.0f, 0.0f}, kLookUp);
  return hit && dynamic_cast<TerrainCollider*>(hit->collider) && hit->point.y > at.y;
}

void BikeControl::startCrash() {
  crash = true;
  runtime().events().log("bike.crash");
  Wheelie = 0.0f;
  // Thrown up and over, rolling to the side it was steering to, so a crash
  // looks like one even against a wall that stopped the bike dead.
  if (RigidBody* body = myRigidbody) {
    // Steering of exactly 0 rolls to the positive side, so a crash never goes without a roll.
    const float side = steer < 0.0f ? -1.0f : 1.0f;
    // Added to the spin the bike already has, so a crash at speed keeps its own tumble. Steering
    // below 0 adds -5 about the forward axis, otherwise +5.
    body->setAngularVelocity(body->angularVelocity() + transform().forward() * (kCrashRoll * side) +
                             transform().right() * kCrashPitch);
    body->setVelocity(body->velocity() + glm::vec3(0.0f, kCrashHop, 0.0f));
  }
  if (AudioSource* sound = bikeSounds.lowCrash.get()) {
    // Stopped first, so a second crash soon after the first plays the sound from its start.
    sound->stop();
    sound->play();
  }
}

// Stands the bike up at the last safe point, or at the starting position while there is none. Only
// the heading is kept from either; pitch and roll become 0.
void BikeControl::putBack() {
  RigidBody* body = myRigidbody;
  if (!body) return;
  SafePoint point{startingPosition, startingRotation.y};
  if (auto safe = recovery_.safePoint()) point = *safe;
  placeBody(*body, wheels, point.position + glm::vec3(0.0f, kPutBackLift, 0.0f), euler(0.0f, point.heading, 0.0f));
  // Logged before forgetTrouble clears the flag, so the event can tell a crash from another
  // put-back.
  runtime().events().log("bike.put-back", {{"crashed", crash}});
  body->setVelocity(glm::vec3(0.0f));
  body->setAngularVelocity(glm::vec3(0.0f));
  // Put back at rest, it starts afresh as a standing bike does: in first with
  // the engine idle, not in the gear it hit the wall in.
  currentGear = 1;
  motorRPM = 0.0f;
  wantedRPM = 0.0f;
  forgetTrouble();
}

// Clears the crash, wheelie and lean state for the put-back and the resets. Position, velocity,
// gear and revs are left to the callers.
void BikeControl::forgetTrouble() {
  crash = false;
  Wheelie = 0.0f;
  MotorRotation = 0.0f;
  // Every caller stops the body at once; the step's reading is from before the
  // teleport, and the dashboard would show it until the next step.
  speed = 0.0f;
  recovery_.restart();
}

// Poses the drawn bike. Lean and wheelie go on the main body's local rotation, while the rigid
// body receives just a move that takes out its roll.
void BikeControl::onFrame() {
  const float dt = runtime().time().deltaTime;
  updateLean(*this, bikeSetting, dt);
  if (SceneObject* steerHead = bikeSetting.bikeSteer.get()) {
    const float angle = wheels[0].collider ? wheels[0].collider->steerAngle : 0.0f;
    // Multiplied onto the rest rotation from creation, so the handlebars turn about their own
    // tilted axis and not the bike's upright one.
    steerHead->transform().setLocalRotation(SteerRotation * euler(0.0f, angle, 0.0f));
  }
  SceneObject* mainBody = bikeSetting.MainBody.get();
  if (crash) {
    // A crash puts the main body back in its rest pose, so the drawn bike lines up with the
    // tumbling rigid body.
    if (mainBody) {
      mainBody->transform().setLocalRotation(glm::quat(1, 0, 0, 0));
      mainBody->transform().setLocalPosition(mainBodyStart_);
    }
    Wheelie = 0.0f;
    // Leaving here also skips the upright-keeping move below, which would work against the tumble.
    return;
  }
  flipRotate = flipRotation(transform().angles().z);
  updateWheelie(*this, bikeSetting, dt);
  const float z = transform().localAngles().z;
  // The first rotation is for the drawn body and holds wheelie, lean and roll correction; the
  // second, for the rigid body, holds the correction alone. With flipRotate at 0 and a roll of 4
  // degrees the correction is -4.
  deltaRotation1 = euler(-Wheelie, 0.0f, MotorRotation + (flipRotate - z));
  deltaRotation2 = euler(0.0f, 0.0f, flipRotate - z);
  if (myRigidbody) myRigidbody->moveRotation(myRigidbody->rotation() * deltaRotation2);
  if (mainBody) {
    mainBody->transform().setLocalRotation(deltaRotation1);
    // Turned about the rear axle rather than the body's middle, so a wheelie
    // lifts the front and the rear tyre stays on the road.
    const glm::vec3 rearAxle = wheels[1].startPos;
    // A body point p ends up at start + axle + R(p - axle), where R is the rotation. For p at the
    // axle the last term is 0, so that point stays put at any wheelie angle.
    mainBody->transform().setLocalPosition(mainBodyStart_ + rearAxle - deltaRotation1 * rearAxle);
  }
}

// Manual shifts use the same clock as automaticShift in the physics step, so their shift times can
// be compared.
void BikeControl::ShiftUp() { shiftUp(*this, bikeSetting, runtime().time().sinceLevelLoad()); }
void BikeControl::ShiftDown() { shiftDown(*this, runtime().time().sinceLevelLoad()); }

// Holds the bike in place but leaves the component enabled, so its steps go on. bikeStopped
// switches off the recovery watch and raises the angular drag; it is cleared on creation and stays
// set through the resets.
void BikeControl::StopBike() {
  bikeStopped = true;
  if (RigidBody* body = myRigidbody) {
    body->useGravity = false;
    body->drag = kStopDrag;
    body->setVelocity(glm::vec3(0.0f));
    body->setAngularVelocity(glm::vec3(0.0f));
  }
  DisableBikeAudio();
}

void BikeControl::DisableBikeAudio() {
  if (AudioSource* engine = audioSource.get()) engine->setEnabled(false);
  if (AudioSource* nitro = bikeSounds.nitro.get()) nitro->setEnabled(false);
}

void BikeControl::EnableBikeAudio() {
  if (AudioSource* engine = audioSource.get()) engine->setEnabled(true);
  if (AudioSource* nitro = bikeSounds.nitro.get()) nitro->setEnabled(true);
}

// Unlike StopBike, this lets the body go. With the component disabled nothing levels the bike any
// more, and without constraints it can fall over while the camera stays behind and the rider flies
// off.
void BikeControl::BikeGameOver() {
  accelFwd = 0.0f;
  accelBack = 0.0f;
  steerAmount = 0.0f;
  shift = false;
  Wheelie = 0.0f;
  setEnabled(false);
  DisableBikeAudio();
  if (RigidBody* body = myRigidbody) {
    body->setConstraints(FreezeNone);
    body->setCentreOfMass(glm::vec3(0.0f));
    // Set here because wheelPass, which otherwise manages it, no longer runs.
    body->angularDrag = 0.0f;
  }
  if (SceneObject* camera = runtime().findByTag("MainCamera"))
    if (BikeCamera* chase = camera->find<BikeCamera>()) chase->setEnabled(false);
  if (BikeAnimation* rider = bikeAnimation.get()) rider->PlayGameOverAnimation();
}

// Takes the full respawn rotation, not just the heading. The sequence then stops the body and
// holds it with heavy drag for half a second.
void BikeControl::RespawnBike(const glm::vec3& respawnPosition, const glm::vec3& respawnRotation) {
  forgetTrouble();
  if (RigidBody* body = myRigidbody) placeBody(*body, wheels, respawnPosition, euler(respawnRotation));
  startSequence(SetDragAndFreeze());
}

void BikeControl::ResetBikeGameOver() {
  // Has to be set before the sequence starts, since ResetBikeVelocity loops only while it is true.
  isReset = true;
  forgetTrouble();
  if (RigidBody* body = myRigidbody) placeBody(*body, wheels, kTimedRunResetPoint, euler(0.0f, 0.0f, 0.0f));
  if (AudioSource* engine = audioSource.get()) engine->setEnabled(false);
  startSequence(ResetBikeVelocity());
  // Cleared so that the last run's throttle is not left over.
  accelFwd = 0.0f;
  accelBack = 0.0f;
}

void BikeControl::StartBikeAfterReset() {
  // Ends the loop in ResetBikeVelocity and lets the recovery watch run again.
  isReset = false;
  if (AudioSource* engine = audioSource.get()) engine->setEnabled(true);
}

// Goes to the same point as ResetBikeGameOver but stops the body only once, without holding it
// there.
void BikeControl::ResetMotorbike() {
  forgetTrouble();
  if (RigidBody* body = myRigidbody) {
    placeBody(*body, wheels, kTimedRunResetPoint, euler(0.0f, 0.0f, 0.0f));
    body->setVelocity(glm::vec3(0.0f));
    body->setAngularVelocity(glm::vec3(0.0f));
  }
}

void BikeControl::ResetBikeAtStartingPosition() {
  forgetTrouble();
  if (RigidBody* body = myRigidbody) {
    // Restores the full starting rotation, where putBack's fallback to this place keeps just the
    // heading.
    placeBody(*body, wheels, startingPosition, euler(startingRotation));
    body->setVelocity(glm::vec3(0.0f));
    body->setAngularVelocity(glm::vec3(0.0f));
  }
}

glm::vec3 BikeControl::GetPosition() const { return transform().position(); }

// Stops the body anew each frame, so no speed can build up before StartBikeAfterReset is called.
Sequence BikeControl::ResetBikeVelocity() {
  while (isReset) {
    if (RigidBody* body = myRigidbody) {
      body->setVelocity(glm::vec3(0.0f));
      body->setAngularVelocity(glm::vec3(0.0f));
    }
    co_await nextFrame();
  }
  co_await nextFrame();
}

// The wait runs in scaled time, so slowing or pausing the game's time stretches it.
Sequence BikeControl::SetDragAndFreeze() {
  if (RigidBody* body = myRigidbody) {
    body->drag = kRespawnDrag;
    body->setVelocity(glm::vec3(0.0f));
    body->setAngularVelocity(glm::vec3(0.0f));
  }
  co_await scaledSeconds(0.5f);
  // Fetched again, as the body may have gone during the wait. The drag goes to 0, not back to an
  // earlier value.
  if (RigidBody* body = myRigidbody) body->drag = 0.0f;
}

namespace {
// recovery_, mainBodyStart_ and engineVolume_ are not listed, so they are known only to the code
// above.
const ComponentRegistration<BikeControl> bikeControlRegistration("BikeControl", [](ComponentDefinition<BikeControl>& d) {
  d.field("controlMode", &BikeControl::controlMode);
  d.field("bikeWheels", &BikeControl::bikeWheels);
  d.field("bikeSounds", &BikeControl::bikeSounds);
  d.field("bikeParticles", &BikeControl::bikeParticles);
  d.field("bikeSetting", &BikeControl::bikeSetting);
  d.field("cameraSwitchViews", &BikeControl::cameraSwitchViews);
  d.field("SteerRotation", &BikeControl::SteerRotation);
  d.field("grounded", &BikeControl::grounded);
  d.field("MotorRotation", &BikeControl::MotorRotation);
  d.field("crash", &BikeControl::crash);
  d.field("steer", &BikeControl::steer);
  d.field("brake", &BikeControl::brake);
  d.field("slip", &BikeControl::slip);
  d.field("steer2", &BikeControl::steer2);
  d.field("accel", &BikeControl::accel);
  d.field("shifmotor", &BikeControl::shifmotor);
  d.field("curTorque", &BikeControl::curTorque);
  d.field("powerShift", &BikeControl::powerShift);
  d.field("shift", &BikeControl::shift);
  d.field("flipRotate", &BikeControl::flipRotate);
  d.field("speed", &BikeControl::speed);
  d.field("efficiencyTable", &BikeControl::efficiencyTable);
  d.field("efficiencyTableStep", &BikeControl::efficiencyTableStep);
  d.field("shiftDelay", &BikeControl::shiftDelay);
  d.field("audioSource", &BikeControl::audioSource);
  d.field("myRigidbody", &BikeControl::myRigidbody);
  d.field("currentGear", &BikeControl::currentGear);
  d.field("motorRPM", &BikeControl::motorRPM);
  d.field("wantedRPM", &BikeControl::wantedRPM);
  d.field("w_rotate", &BikeControl::w_rotate);
  d.field("shifting", &BikeControl::shifting);
  d.field("Wheelie", &BikeControl::Wheelie);
  d.field("deltaRotation1", &BikeControl::deltaRotation1);
  d.field("deltaRotation2", &BikeControl::deltaRotation2);
  d.field("wheels", &BikeControl::wheels);
  d.field("startingPosition", &BikeControl::startingPosition);
  d.field("startingRotation", &BikeControl::startingRotation);
  d.field("bikeAnimation", &BikeControl::bikeAnimation);
  d.field("bikeStopped", &BikeControl::bikeStopped);
  d.field("accelFwd", &BikeControl::accelFwd);
  d.field("accelBack", &BikeControl::accelBack);
  d.field("steerAmount", &BikeControl::steerAmount);
  d.field("isReset", &BikeControl::isReset);
  d.operation("BikeAccelForward", &BikeControl::BikeAccelForward);
  d.operation("BikeAccelBack", &BikeControl::BikeAccelBack);
  d.operation("BikeSteer", &BikeControl::BikeSteer);
  d.operation("BikeBrake", &BikeControl::BikeBrake);
  d.operation("BikeShift", &BikeControl::BikeShift);
  d.operation("ShiftUp", &BikeControl::ShiftUp);
  d.operation("ShiftDown", &BikeControl::ShiftDown);
  d.operation("StopBike", &BikeControl::StopBike);
  d.operation("DisableBikeAudio", &BikeControl::DisableBikeAudio);
  d.operation("EnableBikeAudio", &BikeControl::EnableBikeAudio);
  d.operation("BikeGameOver", &BikeControl::BikeGameOver);
  d.operation("ResetBikeGameOver", &BikeControl::ResetBikeGameOver);
  d.operation("StartBikeAfterReset", &BikeControl::StartBikeAfterReset);
  d.operation("ResetMotorbike", &BikeControl::ResetMotorbike);
  d.operation("ResetBikeAtStartingPosition", &BikeControl::ResetBikeAtStartingPosition);
});
}  // namespace

}  // namespace outrider
