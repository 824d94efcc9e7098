#pragma once
// The bike's drivetrain and riding rules as plain functions over the bike's
// run-time state: gear box, automatic shift, reverse, wanted and engine RPM,
// efficiency, drive torque, nitro, engine pitch, input, brakes and grip, and
// the drawn lean and wheelie. BikeControl calls them in its physics step and
// per-frame update; tests call them directly.

#include <cstdint>
#include <vector>

#include "motorbike/BikeSetting.h"

namespace outrider {

// Everything the rules read and write besides the tuning values. BikeControl
// derives from it, so these are the component's own fields.
struct BikeDriveState {
  ControlMode controlMode = ControlMode::simple;
  bool grounded = true;
  float MotorRotation = 0.0f;  // drawn lean, degrees
  bool crash = false;
  float steer = 0.0f;          // smoothed steering, -1..1
  bool brake = false;          // hand brake held
  float slip = 0.0f;           // rear grip divisor
  float steer2 = 0.0f;         // smoothed steering angle for the lean, degrees
  float accel = 0.0f;          // throttle of this step, -1..1
  bool shifmotor = false;      // nitro armed
  float curTorque = 100.0f;
  float powerShift = 100.0f;   // nitro reserve, 0..100
  bool shift = false;          // nitro button held
  float flipRotate = 0.0f;
  float speed = 0.0f;          // speed units: metres per second x 2.7
  std::vector<float> efficiencyTable{0.6f, 0.65f, 0.7f, 0.75f, 0.8f, 0.85f, 0.9f, 1.0f, 1.0f, 0.95f, 0.8f,
                                     0.7f, 0.6f,  0.5f, 0.45f, 0.4f, 0.36f, 0.33f, 0.3f, 0.2f, 0.1f, 0.05f};
  float efficiencyTableStep = 250.0f;  // RPM per band
  float shiftDelay = 0.0f;     // level time before which gears stay put
  int32_t currentGear = 1;     // 0 is reverse
  float motorRPM = 0.0f;
  float wantedRPM = 0.0f;
  float w_rotate = 0.0f;       // spin angle of the last free wheel, degrees
  bool shifting = false;       // nitro firing this step
  float Wheelie = 0.0f;        // drawn wheelie pitch, degrees
  bool bikeStopped = false;
  float accelFwd = 0.0f;
  float accelBack = 0.0f;
  float steerAmount = 0.0f;
  bool isReset = false;
};

// Fixed values of the physics step.
namespace drive {
constexpr float kSpeedUnitsPerMetre = 2.7f;
constexpr float kTouchSteerStep = 0.07f;
constexpr float kKeyboardSteerStep = 0.1f;
constexpr float kRedline = 5500.0f;
constexpr float kLimiterDrop = 5200.0f;
// Below this wanted RPM the engine drives nothing.
constexpr float kNoDemandRpm = 1.0f;
// The rear stiffness divides by slip, which starts at 0 and decays towards 0
// while braking at a standstill; below this the grip stops growing.
constexpr float kMinRearSlip = 0.1f;
}  // namespace drive

// What the keyboard gives in `simple` mode.
struct KeyboardDriving {
  float horizontal = 0.0f;
  float vertical = 0.0f;
  bool jump = false;
  bool shiftKey = false;
};

// The nitro's sound and exhaust as the rule sees them; the caller applies them.
struct NitroEffects {
  float volume = 0.0f;
  bool playing = false;
  float emission1 = 0.0f;
  float emission2 = 0.0f;
};

// Gear ratio of a gear, 0 for a gear the table does not have.
float gearRatio(const BikeSetting& setting, int gear);

// Gear changes; `now` is scaled seconds since the level was loaded.
bool shiftUp(BikeDriveState& s, const BikeSetting& setting, float now);
bool shiftDown(BikeDriveState& s, float now);
void automaticShift(BikeDriveState& s, const BikeSetting& setting, float now);
void reverseRule(BikeDriveState& s, const BikeSetting& setting);
void updateWantedRpm(BikeDriveState& s);

// Reads `accel`, `steer`, `brake` and `shift` for this step by control mode.
void readDrivingInput(BikeDriveState& s, const KeyboardDriving& keys);

// One driven wheel's contribution to the engine's RPM input r (a burnout feeds
// accel x idle and shakes the centre of mass along the bike).
void addDriveContribution(BikeDriveState& s, BikeSetting& setting, float wheelRpm, double gameTime, float& r);
// Brakes and slip of one wheel pass; brakeTorque and the wheel's drawn spin are in/out.
void brakeAndSlip(BikeDriveState& s, const BikeSetting& setting, bool rearWheel, float& brakeTorque,
                  float& wheelRotation);
// Friction stiffness of the rear wheel for the current slip.
float rearStiffness(const BikeDriveState& s, const BikeSetting& setting);
void nitroRule(BikeDriveState& s, const BikeSetting& setting, float dt, NitroEffects& effects);

// Engine RPM from the drive wheels' input; returns the drive torque T of this step.
float updateEngineRpm(BikeDriveState& s, const BikeSetting& setting, float r, int drivenWheels);
float efficiency(const BikeDriveState& s);
float torqueFactor(const BikeDriveState& s, const BikeSetting& setting);
// The driven wheel's new motor torque.
float driveTorque(const BikeDriveState& s, float torque, float wheelRpm, float presentMotorTorque);
// Front wheel steer angle for the smoothed steering and the speed.
float steerAngle(const BikeDriveState& s, const BikeSetting& setting, float maxSteer);
float enginePitch(const BikeDriveState& s, const BikeSetting& setting);
// How hard the engine works, 0 idling to 1 at full throttle and revs
// towards the up-shift; throttle counts most, so coasting at high revs sits
// low. Its loudness and tone follow it.
float engineLoad(const BikeDriveState& s, const BikeSetting& setting);
// The engine's loudness as a share of its source's own volume, from 0.45
// (idling) to 1 (full load).
float engineLoudness(const BikeDriveState& s, const BikeSetting& setting);
// The engine source's tone: bright under load, dull idling and coasting
// (0.2, its highs down by about 21 dB).
float engineTone(const BikeDriveState& s, const BikeSetting& setting);

// Per-frame drawn lean and wheelie.
void updateLean(BikeDriveState& s, const BikeSetting& setting, float dt);
void updateWheelie(BikeDriveState& s, const BikeSetting& setting, float dt);
// 180 while the bike's roll says it is upside down, else 0.
float flipRotation(float rollDegrees);

}  // namespace outrider
