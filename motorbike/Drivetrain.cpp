/*
 * Turns rider input and wheel speeds into engine RPM, drive torque, brake torque and drawn lean,
 * all through the shared BikeDriveState. Input sets the throttle, which reverseRule may flip
 * before it feeds the wanted RPM and the brakes. The driven wheels' contributions are summed into
 * r, updateEngineRpm turns that sum into motor RPM and a torque, and driveTorque decides whether a
 * wheel receives it. The functions keep no state of their own, so the order of calls decides which
 * step's values each one sees.
 */
#include "motorbike/Drivetrain.h"

#include <algorithm>
#include <cmath>

#include "platform/math/Math.h"

namespace outrider {

float gearRatio(const BikeSetting& setting, int gear) {
  // The zero carries through torqueFactor, so a gear without an entry gives no torque.
  if (gear < 0 || gear >= static_cast<int>(setting.gears.size())) return 0.0f;
  return setting.gears[static_cast<size_t>(gear)];
}

bool shiftUp(BikeDriveState& s, const BikeSetting& setting, float now) {
  if (now < s.shiftDelay) return false;
  if (s.currentGear >= static_cast<int>(setting.gears.size()) - 1) return false;
  s.currentGear += 1;
  // Both shift directions test this one time. After a shift up at 12.0 neither direction works
  // until 13.0.
  s.shiftDelay = now + 1.0f;
  return true;
}

bool shiftDown(BikeDriveState& s, float now) {
  if (now < s.shiftDelay) return false;
  if (s.currentGear <= 0) return false;
  s.currentGear -= 1;
  // The lock is far shorter than after a shift up, so a slowing bike can drop several gears in
  // quick succession.
  s.shiftDelay = now + 0.1f;
  return true;
}

void automaticShift(BikeDriveState& s, const BikeSetting& setting, float now) {
  if (!setting.automatic) return;
  // The first case whose condition holds is the only one tried.
  if (s.currentGear == 1 && s.accel < 0.0f) {
    // Reverse is entered from first gear only when nearly stopped. At higher speed the branch is
    // still taken, so no other shift is tried.
    if (s.speed < 1.0f) shiftDown(s, now);
  } else if (s.currentGear == 0 && s.accel > 0.0f) {
    if (s.speed < 5.0f) shiftUp(s, setting, now);
  } else if (s.motorRPM > setting.shiftUpRPM && s.accel > 0.0f && s.speed > 10.0f && !s.brake) {
    shiftUp(s, setting, now);
  } else if (s.motorRPM < setting.shiftDownRPM && s.currentGear > 1) {
    shiftDown(s, now);
  }
}

void reverseRule(BikeDriveState& s, const BikeSetting& setting) {
  // brakeAndSlip treats a negative throttle as braking. Flipping the sign in reverse lets backward
  // throttle drive the bike and makes forward throttle brake it. With a reverse ratio of -10 this
  // holds below 100 speed units.
  if (s.currentGear == 0 && s.speed < -10.0f * gearRatio(setting, 0)) s.accel = -s.accel;
}

// Smooths per call, not per second: full throttle from rest gives 550, then 1045, and settles
// towards 5500.
void updateWantedRpm(BikeDriveState& s) { s.wantedRPM = s.accel * drive::kRedline * 0.1f + s.wantedRPM * 0.9f; }

void readDrivingInput(BikeDriveState& s, const KeyboardDriving& keys) {
  switch (s.controlMode) {
    case ControlMode::touch:
      // Forward throttle wins when both are held. This mode leaves brake and shift as they were
      // last set.
      s.accel = s.accelFwd != 0.0f ? s.accelFwd : s.accelBack;
      s.steer = moveTowards(s.steer, s.steerAmount, drive::kTouchSteerStep);
      break;
    case ControlMode::simple:
      // These are rebuilt from the keys on each call, so a value set elsewhere does not last in
      // this mode. After a crash they stay cleared and the steering centres at once instead of
      // easing back.
      s.accel = 0.0f;
      s.shift = false;
      s.brake = false;
      if (s.crash) {
        s.steer = 0.0f;
      } else {
        s.steer = moveTowards(s.steer, keys.horizontal, drive::kKeyboardSteerStep);
        s.accel = keys.vertical;
        s.brake = keys.jump;
        s.shift = keys.shiftKey;
      }
      break;
    default:
      break;
  }
}

void addDriveContribution(BikeDriveState& s, BikeSetting& setting, float wheelRpm, double gameTime, float& r) {
  // Burnout, in first gear or reverse: the wheel's own RPM is left out and the throttle revs the
  // engine instead, adding 700 at full throttle with the default idle. The centre of mass then
  // swings between -0.25 and 0.25, and returns to 0 without throttle.
  if (s.brake && s.currentGear <= 1) {
    r += s.accel * setting.idleRPM;
    setting.shiftCentre.z =
        r > 1.0f ? pingPong(static_cast<float>(gameTime) * s.accel * 10.0f, 0.5f) - 0.25f : 0.0f;
  } else {
    r += wheelRpm;
  }
}

void brakeAndSlip(BikeDriveState& s, const BikeSetting& setting, bool rearWheel, float& brakeTorque,
                  float& wheelRotation) {
  const bool held = s.brake;
  const float a = s.accel;
  // A freely rolling wheel: slip eases back towards 1, normal grip, by 2% of the gap per call.
  if (!held && a >= 0.0f) {
    brakeTorque = a == 0.0f ? setting.coastBrake : 0.0f;
    s.slip = lerp(s.slip, 1.0f, 0.02f);
    s.w_rotate = wheelRotation;
  } else if (held && a >= 0.0f && !rearWheel) {
    // The hand brake holds the rear wheel only.
  } else {
    // Hand brake with throttle, which gets here for the rear wheel only: slip climbs towards
    // slipBrake, at most 1% of the gap per call, so the rear loosens gradually.
    if (held && a > 0.0f)
      s.slip = lerp(s.slip, setting.slipBrake, a * 0.01f);
    else if (s.speed > 1.0f)
      s.slip = lerp(s.slip, 1.0f, 0.002f);
    else
      s.slip = lerp(s.slip, 0.0f, 0.02f);
    // With no wanted RPM, driveTorque returns 0, so the engine does not push against the brakes
    // until updateWantedRpm raises it again.
    s.wantedRPM = 0.0f;
    brakeTorque = setting.brakePower;
    // Overwrites the spin with the stored angle, so the drawn wheel stands still while it is
    // braked.
    wheelRotation = s.w_rotate;
  }
}

float rearStiffness(const BikeDriveState& s, const BikeSetting& setting) {
  // With a stiffness of 1, a slip of 3 gives about 0.33, and a slip of 0.1 or less gives 10. The
  // floor also rules out a division by zero.
  return setting.stiffness / std::max(s.slip, drive::kMinRearSlip);
}

void nitroRule(BikeDriveState& s, const BikeSetting& setting, float dt, NitroEffects& effects) {
  // Needs second gear or higher, more than 50 speed units, the button held and the nitro armed.
  const bool firing = s.shift && s.currentGear >= 2 && s.speed > 50.0f && s.shifmotor;
  if (firing) {
    s.shifting = true;
    // Disarms once the reserve is empty. The current call still finishes as firing, with bikePower
    // and fading exhaust, and the next one takes the other branch.
    if (s.powerShift == 0.0f) s.shifmotor = false;
    // Drains 10 per second, so a full reserve of 100 lasts ten seconds.
    s.powerShift = moveTowards(s.powerShift, 0.0f, dt * 10.0f);
    effects.volume = lerp(effects.volume, 0.5f, dt * 10.0f);
    effects.playing = true;
    s.curTorque = s.powerShift > 0.0f ? setting.shiftPower : setting.bikePower;
    const float rate = s.powerShift > 0.0f ? 50.0f : 0.0f;
    effects.emission1 = lerp(effects.emission1, rate, dt * 10.0f);
    effects.emission2 = lerp(effects.emission2, rate, dt * 10.0f);
  } else {
    s.shifting = false;
    // After running dry, the nitro rearms only above 20. At a refill of 5 per second that takes
    // about four seconds, which stops it from stuttering on an almost empty reserve.
    if (s.powerShift > 20.0f) s.shifmotor = true;
    effects.volume = moveTowards(effects.volume, 0.0f, dt * 2.0f);
    // The sound counts as playing until its fade is complete, so it is not cut off.
    if (effects.volume == 0.0f) effects.playing = false;
    s.powerShift = moveTowards(s.powerShift, 100.0f, dt * 5.0f);
    s.curTorque = setting.bikePower;
    effects.emission1 = lerp(effects.emission1, 0.0f, dt * 10.0f);
    effects.emission2 = lerp(effects.emission2, 0.0f, dt * 10.0f);
  }
}

float updateEngineRpm(BikeDriveState& s, const BikeSetting& setting, float r, int drivenWheels) {
  // Averages over several driven wheels; the test also keeps a count of 0 from dividing.
  if (drivenWheels >= 2) r /= static_cast<float>(drivenWheels);
  // At 3000 RPM, with wheels at 500 and a ratio of 9, this gives 2850 + 225 = 3075. The absolute
  // value keeps the RPM positive in reverse.
  const float m = s.motorRPM * 0.95f + std::fabs(r * gearRatio(setting, s.currentGear)) * 0.05f;
  // Above the redline the RPM falls back to 5200, so a held throttle bounces against the limiter.
  s.motorRPM = m > drive::kRedline ? drive::kLimiterDrop : m;
  return torqueFactor(s, setting);
}

float efficiency(const BikeDriveState& s) {
  if (s.efficiencyTable.empty()) return 0.0f;
  const float last = static_cast<float>(s.efficiencyTable.size() - 1);
  // At 2600 RPM and 250 per band the index is 10, which reads 0.8 from the default table. Clamping
  // before the cast makes RPM beyond the table use its last entry.
  const float band = s.efficiencyTableStep > 0.0f ? std::trunc(s.motorRPM / s.efficiencyTableStep) : 0.0f;
  return s.efficiencyTable[static_cast<size_t>(std::clamp(band, 0.0f, last))];
}

float torqueFactor(const BikeDriveState& s, const BikeSetting& setting) {
  // The sign comes from the gear ratio, so reverse yields a negative, backward torque. In first
  // gear at 1800 RPM the defaults give 120 x 9 x 1.0 = 1080.
  return s.curTorque * gearRatio(setting, s.currentGear) * efficiency(s);
}

float driveTorque(const BikeDriveState& s, float torque, float wheelRpm, float presentMotorTorque) {
  // A wanted RPM decayed to almost nothing is no demand: a wheel its brakes
  // hold still would count as slower than the engine wants, and the torque
  // building up on it breaks their hold every few steps (the parked bike crept).
  if (std::fabs(s.wantedRPM) < drive::kNoDemandRpm) return 0.0f;
  // No drive for a wheel already turning faster than wanted, nor in reverse above 10 speed units,
  // which limits the reversing speed.
  if (std::fabs(wheelRpm) > std::fabs(s.wantedRPM) || (s.currentGear == 0 && s.speed > 10.0f)) return 0.0f;
  // Torque builds up when the result is fed back: a steady 100 gives 100, 190, 271 and approaches
  // 1000.
  return torque + presentMotorTorque * 0.9f;
}

float steerAngle(const BikeDriveState& s, const BikeSetting& setting, float maxSteer) {
  // With maxSteerAngle at 30, steering is full up to speed 30 and halved at 60. The inner max
  // keeps the upper bound from falling below 1, as std::clamp requires.
  const float reduction = std::clamp(s.speed / setting.maxSteerAngle, 1.0f, std::max(setting.maxSteerAngle, 1.0f));
  return s.steer * (maxSteer / reduction);
}

float enginePitch(const BikeDriveState& s, const BikeSetting& setting) {
  const float span = setting.shiftUpRPM - setting.idleRPM;
  // Pitch is 1 at idle and 2 at the up-shift RPM; with the defaults the redline gives about 2.45.
  return std::clamp((s.motorRPM - setting.idleRPM) / span + 1.0f, 1.0f, 10.0f);
}

float engineLoad(const BikeDriveState& s, const BikeSetting& setting) {
  const float revs = std::clamp((s.motorRPM - setting.idleRPM) / (setting.shiftUpRPM - setting.idleRPM), 0.0f, 1.0f);
  const float throttle = std::clamp(std::fabs(s.accel), 0.0f, 1.0f);
  // Dividing by the sum of the weights makes full load exactly 1. Full throttle at idle gives
  // about 0.64, up-shift revs without throttle about 0.36.
  return (0.35f * throttle + 0.2f * revs) / 0.55f;
}

float engineLoudness(const BikeDriveState& s, const BikeSetting& setting) {
  return 0.45f + 0.55f * engineLoad(s, setting);
}

float engineTone(const BikeDriveState& s, const BikeSetting& setting) { return 0.2f + 0.8f * engineLoad(s, setting); }

void updateLean(BikeDriveState& s, const BikeSetting& setting, float dt) {
  s.steer2 = lerpAngle(s.steer2, -s.steer * setting.maxSteerAngle, dt * 10.0f);
  // The lean grows with speed up to 100 units. At 50, full steering aims for 30 x 1.5 x 0.5 = 22.5
  // degrees, with the sign opposite to the steering.
  s.MotorRotation =
      lerpAngle(s.MotorRotation, s.steer2 * setting.maxTurn * std::clamp(s.speed / 100.0f, 0.0f, 1.0f), dt * 5.0f);
}

void updateWheelie(BikeDriveState& s, const BikeSetting& setting, float dt) {
  // The clamp comes first, so one frame's rise may pass the limit.
  s.Wheelie = std::clamp(s.Wheelie, 0.0f, setting.maxWheelie);
  // With the defaults and a dt of 0.02 a rise adds 0.6, so 40 can become 40.6 until the next call
  // clamps it.
  if (s.shifting)
    s.Wheelie += setting.speedWheelie * dt;
  else
    s.Wheelie = moveTowards(s.Wheelie, 0.0f, setting.speedWheelie * 2.0f * dt);
}

// Expects a roll in 0 to 360: -170 would count as upright, as do exactly 90 and 270.
float flipRotation(float rollDegrees) { return rollDegrees > 90.0f && rollDegrees < 270.0f ? 180.0f : 0.0f; }

}  // namespace outrider
