/*
 * Runs the drivetrain rules on their own, with plain numbers in place of wheels, input and clock.
 * A test fills a BikeDriveState by hand, calls one or two rules and reads back the state or the
 * returned value, and the table tests start each row from a fresh state. Rules that ramp or smooth
 * keep their progress in the state or in the caller's variables, so the number of calls and the
 * time step passed in decide the result. The expected numbers rest on the default BikeSetting,
 * such as 120 power, 700 idle RPM and a ratio of 9 in first, so changing a default means working
 * them out again.
 */
#include <cmath>

#include <gtest/gtest.h>

#include "motorbike/Drivetrain.h"

namespace outrider {
namespace {

// Gear locks: (starting gear, operations with their times) -> gear and delay after.
struct GearStep {
  bool up;
  float at;
};
struct GearCase {
  const char* name;
  int startGear;
  std::vector<GearStep> steps;
  int expectedGear;
  // The moment the lock ends, on the same clock as GearStep::at, not a duration: an up shift at
  // 1.0 gives 2.0, a down shift at 1.0 gives 1.1. It stays 0 when no shift was taken, because a
  // refused shift must not start a lock.
  float expectedDelay;
};

// A shift is refused while its time is before shiftDelay and taken when it is equal. An up shift
// locks for 1 s and a down shift for 0.1 s, in both directions: up at 1.0 in second gives third
// and a lock to 2.0, so the down at 1.99 is ignored and the gear stays 3.
TEST(GearBoxTest, UpAndDownShiftsHonourTheirLocks) {
  const GearCase cases[] = {
      {"up in top gear changes nothing", 5, {{true, 3.0f}}, 5, 0.0f},
      {"down in reverse changes nothing", 0, {{false, 3.0f}}, 0, 0.0f},
      {"up locks for a second", 1, {{true, 1.0f}, {true, 1.9f}}, 2, 2.0f},
      {"down within the up lock is ignored", 2, {{true, 1.0f}, {false, 1.99f}}, 3, 2.0f},
      {"up after the lock is taken", 1, {{true, 1.0f}, {true, 2.0f}}, 3, 3.0f},
      {"down then 0.05 s later ignored", 3, {{false, 1.0f}, {true, 1.05f}}, 2, 1.1f},
      {"down then 0.1 s later accepted", 3, {{false, 1.0f}, {false, 1.1f}}, 1, 1.2f},
  };
  BikeSetting setting;
  for (const auto& c : cases) {
    BikeDriveState s;
    s.currentGear = c.startGear;
    for (const auto& step : c.steps) step.up ? shiftUp(s, setting, step.at) : shiftDown(s, step.at);
    EXPECT_EQ(s.currentGear, c.expectedGear) << c.name;
    EXPECT_NEAR(s.shiftDelay, c.expectedDelay, 1e-5f) << c.name;
  }
}

struct ShiftCase {
  const char* name;
  int gear;
  float accel, speed, rpm;
  bool brake;
  int expectedGear;
};

// The order of the cases matters: once a case's outer condition holds, the later ones are not
// tried, even if its inner speed test then does nothing. Backwards in first at speed 3 with 100
// RPM therefore stays in first.
TEST(GearBoxTest, AutomaticShiftTriesItsCasesInOrder) {
  const ShiftCase cases[] = {
      {"first, backwards at standstill: into reverse", 1, -1, 0.5f, 0, false, 0},
      {"first, backwards while moving: the case holds, nothing happens", 1, -1, 3, 0, false, 1},
      {"reverse, forwards slowly: into first", 0, 1, 4.9f, 0, false, 1},
      {"reverse, forwards at 5: case 2 holds and blocks case 3", 0, 1, 5, 4500, false, 0},
      {"high RPM with throttle above 10: up", 2, 1, 20, 4100, false, 3},
      {"high RPM but at 10 units: no up", 2, 1, 10, 4100, false, 2},
      {"high RPM with the hand brake: no up", 2, 1, 20, 4100, true, 2},
      {"high RPM without throttle: no up", 2, 0, 20, 4100, false, 2},
      {"low RPM above first: down", 3, 0, 20, 1400, false, 2},
      {"low RPM in first: stays", 1, 0, 20, 1400, false, 1},
      {"first, backwards with low RPM: case 1 only", 1, -1, 3, 100, false, 1},
      {"RPM between the thresholds: stays", 3, 1, 40, 2500, false, 3},
  };
  BikeSetting setting;
  for (const auto& c : cases) {
    BikeDriveState s;
    s.currentGear = c.gear;
    s.accel = c.accel;
    s.speed = c.speed;
    s.motorRPM = c.rpm;
    s.brake = c.brake;
    // Time 10 lies past the initial shiftDelay of 0, so a gear that stays put does so because of
    // the case rules and not because of a lock.
    automaticShift(s, setting, 10.0f);
    EXPECT_EQ(s.currentGear, c.expectedGear) << c.name;
  }
}

// One call asks for reverse and the other for an up shift, 10 s apart, so that no shift lock can
// stand in for the automatic flag.
TEST(GearBoxTest, ManualGearBoxNeverShiftsByItself) {
  BikeSetting setting;
  setting.automatic = false;
  BikeDriveState s;
  EXPECT_EQ(s.currentGear, 1);
  s.accel = -1;
  automaticShift(s, setting, 10.0f);
  s.accel = 1;
  s.motorRPM = 5000;
  s.speed = 50;
  automaticShift(s, setting, 20.0f);
  EXPECT_EQ(s.currentGear, 1);
}

// The rule negates accel in place, so a second call on the same input would turn it back. The
// limit is strict: at 99 in reverse 1 becomes -1, at 100 it is left alone.
TEST(GearBoxTest, ReverseRuleNegatesThrottleInReverseBelowOneHundred) {
  struct Case {
    int gear;
    float speed, accel, expected;
  };
  const Case cases[] = {{0, 0, -1, 1}, {0, 99, 1, -1}, {0, 100, -1, -1}, {1, 0, -1, -1}, {2, 5, 1, 1}};
  BikeSetting setting;
  for (const auto& c : cases) {
    BikeDriveState s;
    s.currentGear = c.gear;
    s.speed = c.speed;
    s.accel = c.accel;
    reverseRule(s, setting);
    EXPECT_EQ(s.accel, c.expected) << "gear " << c.gear << " speed " << c.speed;
  }
}

// From 0 the first call goes a tenth of the way, 550 of 5500 at full throttle, and later calls
// close in on the target. Backwards throttle gives a negative wanted RPM.
TEST(EngineTest, WantedRpmSettlesAtThrottleTimesRedline) {
  for (float accel : {1.0f, 0.5f, -1.0f}) {
    BikeDriveState s;
    s.accel = accel;
    updateWantedRpm(s);
    EXPECT_FLOAT_EQ(s.wantedRPM, 550.0f * accel);
    for (int i = 0; i < 300; ++i) updateWantedRpm(s);
    EXPECT_NEAR(s.wantedRPM, 5500.0f * accel, 0.5f);
  }
}

// The new RPM is 0.95 of the old plus 0.05 of the size of wheel input / driven wheels x gear
// ratio. The rows imply ratios of -10 in reverse, 9 in first, 6 in second and 2.5 in fifth. The
// absolute value keeps the engine turning forwards whichever way the wheel goes.
TEST(EngineTest, RpmFollowsTheWheelThroughTheGearAndTheLimiterDropsTo5200) {
  BikeSetting setting;
  struct Case {
    float motorRpm, wheelInput;
    int gear, drivenWheels;
    float expected;
  };
  const Case cases[] = {
      {0, 1000, 1, 1, 450},          // 0.05 x 1000 x 9
      {1000, -100, 0, 1, 1000},      // |r x -10| x 0.05 = 50 on 950
      {2000, 2000, 1, 2, 1900 + 450},  // r divided by the driven wheels
      {5600, 5600, 5, 1, 5200},      // 5320 + 700 = 6020 above the limit
      {5500, 1100, 2, 1, 5200},      // 5225 + 330 = 5555
  };
  for (const auto& c : cases) {
    BikeDriveState s;
    s.motorRPM = c.motorRpm;
    s.currentGear = c.gear;
    updateEngineRpm(s, setting, c.wheelInput, c.drivenWheels);
    EXPECT_NEAR(s.motorRPM, c.expected, 0.01f) << c.motorRpm << " " << c.wheelInput;
  }
  // An estimate of exactly 5500 stays: 5500 x 0.95 + 5500 x 0.05.
  BikeDriveState s;
  s.motorRPM = 5500;
  s.currentGear = 1;
  // 5500 / 9 cancels the ratio of first gear, so the wheel's share is 5500 too. The limiter acts
  // only above that value, which is why the result must not drop to 5200.
  updateEngineRpm(s, setting, 5500.0f / 9.0f, 1);
  EXPECT_NEAR(s.motorRPM, 5500.0f, 0.01f);
  EXPECT_NE(s.motorRPM, 5200.0f);
}

// The band is RPM / 250 rounded down: 1749 falls in band 6 and 1750 in band 7. From 5250 on, band
// 21 is the last one, and 9000, which would be band 36, has to be held there.
TEST(EngineTest, EfficiencyBandsAre250RpmWide) {
  struct Case {
    float rpm, expected;
  };
  const Case cases[] = {{0, 0.6f},     {249, 0.6f},   {250, 0.65f}, {1749, 0.9f}, {1750, 1.0f},
                        {2249, 1.0f}, {2250, 0.95f}, {5249, 0.1f}, {5250, 0.05f}, {9000, 0.05f}};
  for (const auto& c : cases) {
    BikeDriveState s;
    s.motorRPM = c.rpm;
    EXPECT_FLOAT_EQ(efficiency(s), c.expected) << c.rpm;
  }
}

// The wheel's RPM is compared with the wanted RPM by size, so -5001 overtakes 5000. Until then a
// call returns 0.9 of the previous torque plus the factor: 1080, then 972 + 1080 = 2052, settling
// at 1080 / 0.1 = 10800. The caller has to hand the last result back in for it to build up.
TEST(EngineTest, DriveTorqueBuildsUpWhileTheWheelIsSlowerAndIsCutWhenItOvertakes) {
  BikeSetting setting;
  BikeDriveState s;
  s.curTorque = setting.bikePower;  // as the nitro rule leaves it when not firing
  s.motorRPM = 2000;
  s.wantedRPM = 5000;
  // Power x gear ratio x efficiency: 120 x 9 x 1.0 = 1080, since 2000 RPM lies in the best band
  // and a new state is in first gear.
  const float t = torqueFactor(s, setting);
  EXPECT_FLOAT_EQ(t, 1080.0f);
  float motor = driveTorque(s, t, 100.0f, 0.0f);
  EXPECT_FLOAT_EQ(motor, 1080.0f);
  motor = driveTorque(s, t, 100.0f, motor);
  EXPECT_FLOAT_EQ(motor, 2052.0f);
  for (int i = 0; i < 200; ++i) motor = driveTorque(s, t, 100.0f, motor);
  EXPECT_NEAR(motor, 10800.0f, 1.0f);
  EXPECT_EQ(driveTorque(s, t, -5001.0f, motor), 0.0f);

  // With nothing wanted a wheel held still gets no torque, however long it stands.
  const float wanted = s.wantedRPM;
  s.wantedRPM = 0.0f;
  EXPECT_EQ(driveTorque(s, t, 0.0f, 0.0f), 0.0f);
  // A wheel at 0 RPM is still slower than this, so the overtaking rule alone would let the torque
  // build up on a standing bike. Passing in the built-up motor shows that it is dropped at once
  // and not faded out.
  s.wantedRPM = 1e-20f;  // what the decay leaves long after the throttle went
  EXPECT_EQ(driveTorque(s, t, 0.0f, motor), 0.0f);
  s.wantedRPM = wanted;

  // In reverse the ratio is -10 and 500 RPM has an efficiency of 0.7, so the factor is 120 x -10 x
  // 0.7 = -840. Reverse also has a speed limit: at 10 the torque is still given, at 10.5 it is cut
  // to 0 although the wheel is far below the wanted RPM.
  s.currentGear = 0;
  s.motorRPM = 500;
  EXPECT_FLOAT_EQ(torqueFactor(s, setting), -840.0f);
  s.speed = 10;
  EXPECT_FLOAT_EQ(driveTorque(s, -840.0f, 10.0f, 0.0f), -840.0f);
  s.speed = 10.5f;
  EXPECT_EQ(driveTorque(s, -840.0f, 10.0f, -5000.0f), 0.0f);
}

// Pitch is 1 + (RPM - 700) / (4000 - 700), kept between 1 and 10. At 2350 that is 1 + 1650 / 3300
// = 1.5; at 0 it would fall below 1, and at 40000 it would be about 12.9.
TEST(EngineTest, PitchIsOneAtIdleTwoAtUpShiftAndAtMostTen) {
  BikeSetting setting;
  struct Case {
    float rpm, expected;
  };
  const Case cases[] = {{0, 1}, {700, 1}, {4000, 2}, {2350, 1.5f}, {40000, 10}};
  for (const auto& c : cases) {
    BikeDriveState s;
    s.motorRPM = c.rpm;
    EXPECT_FLOAT_EQ(enginePitch(s, setting), c.expected) << c.rpm;
  }
}

struct NitroCase {
  const char* name;
  bool shift;
  int gear;
  float speed;
  // Goes into shifmotor, which stays set between passes and decides whether the nitro may fire at
  // all.
  bool armed;
  bool fires;
};

// Each of the last four rows breaks one condition, so none of them can be lost unnoticed. One pass
// of 0.02 s spends 0.2 of the reserve when firing (10 to 9.8) and refills 0.1 when not (10 to
// 10.1).
TEST(NitroTest, FiresOnlyHeldInSecondGearOrAboveOverFiftyWhenArmed) {
  const NitroCase cases[] = {
      {"all conditions", true, 2, 51, true, true},   {"not held", false, 3, 80, true, false},
      {"first gear", true, 1, 80, true, false},      {"at 50", true, 3, 50, true, false},
      {"not armed", true, 3, 80, false, false},
  };
  BikeSetting setting;
  for (const auto& c : cases) {
    BikeDriveState s;
    s.shift = c.shift;
    s.currentGear = c.gear;
    s.speed = c.speed;
    s.shifmotor = c.armed;
    s.powerShift = 10;  // at most 20: not firing does not re-arm
    NitroEffects fx;
    nitroRule(s, setting, 0.02f, fx);
    EXPECT_EQ(s.shifting, c.fires) << c.name;
    EXPECT_EQ(s.curTorque, c.fires ? 150.0f : 120.0f) << c.name;
    EXPECT_EQ(fx.playing, c.fires) << c.name;
    EXPECT_FLOAT_EQ(s.powerShift, c.fires ? 9.8f : 10.1f) << c.name;
  }
}

TEST(NitroTest, FullReserveLastsFiveSecondsThenStaysOffUntilRefilledPastTwenty) {
  BikeSetting setting;
  BikeDriveState s;
  s.shift = true;
  s.currentGear = 3;
  s.speed = 80;
  NitroEffects fx;
  // The first pass arms it (reserve above 20); the bike runs the rule twice a step.
  nitroRule(s, setting, 0.02f, fx);
  ASSERT_TRUE(s.shifmotor);
  // Sets the reserve to exactly full after the arming pass. Two passes a step spend 0.4, so it
  // lasts 100 / 0.4 = 250 steps, or 5 s.
  s.powerShift = 100;
  int firingSteps = 0;
  for (int step = 0; step < 400 && s.shifmotor; ++step) {
    nitroRule(s, setting, 0.02f, fx);
    nitroRule(s, setting, 0.02f, fx);
    if (s.powerShift > 0.0f) ++firingSteps;
  }
  EXPECT_NEAR(firingSteps * 0.02f, 5.0f, 0.03f);
  EXPECT_EQ(s.powerShift, 0.0f);
  EXPECT_FALSE(s.shifmotor);
  EXPECT_EQ(s.curTorque, setting.bikePower);

  // Held all along: it refills at 10 a second (two passes a step) and re-arms past 20.
  int refillPasses = 0;
  float reserveWhenArmed = 0;
  while (!s.shifmotor && refillPasses < 1000) {
    // Keeps the reserve as it was before the pass, because that is the value the arming test
    // reads: the pass that lifts it past 20 does not arm, the next one does.
    reserveWhenArmed = s.powerShift;
    nitroRule(s, setting, 0.02f, fx);
    EXPECT_FALSE(s.shifting);
    ++refillPasses;
  }
  // A pass stands for 0.01 s, half a step. At 0.1 a pass, reaching 20 takes about 200 passes, or 2
  // s.
  EXPECT_NEAR(refillPasses * 0.01f, 2.0f, 0.02f);
  EXPECT_GT(reserveWhenArmed, 20.0f);
  // Arming and firing take separate passes, so the boost only starts on the pass after the one
  // that armed it.
  nitroRule(s, setting, 0.02f, fx);
  EXPECT_TRUE(s.shifting);
}

TEST(NitroTest, SoundFadesInToHalfAndStopsOnceSilent) {
  BikeSetting setting;
  BikeDriveState s;
  s.shift = true;
  s.currentGear = 2;
  s.speed = 60;
  s.shifmotor = true;
  NitroEffects fx;
  // 100 passes spend 20 of the reserve, so the nitro does not run dry while the volume and the
  // emission settle.
  for (int i = 0; i < 100; ++i) nitroRule(s, setting, 0.02f, fx);
  EXPECT_NEAR(fx.volume, 0.5f, 1e-3f);
  EXPECT_NEAR(fx.emission1, 50.0f, 0.1f);
  EXPECT_TRUE(fx.playing);
  s.shift = false;
  // 0.04 less per pass: still playing after 12 passes, stopped at the 13th.
  for (int i = 0; i < 12; ++i) nitroRule(s, setting, 0.02f, fx);
  EXPECT_TRUE(fx.playing);
  EXPECT_GT(fx.volume, 0.0f);
  nitroRule(s, setting, 0.02f, fx);
  EXPECT_EQ(fx.volume, 0.0f);
  EXPECT_FALSE(fx.playing);
  // The flames die down by a fifth a pass while the sound falls in equal steps, so some emission
  // is left when the sound has already stopped.
  EXPECT_LT(fx.emission2, 50.0f * std::pow(0.8f, 13.0f) + 1e-3f);
}

// steer2 settles at -30 x steer whatever the speed; only MotorRotation is scaled by speed, up to
// 100. Full lean is 45 degrees, so speed 50 gives 22.5. The sign is opposite to the steering. Both
// are smoothed over time, hence the 200 frames.
TEST(RidingTest, LeanIsZeroAtStandstillAndFullFromOneHundred) {
  BikeSetting setting;
  struct Case {
    float speed, steer, expectedLean;
  };
  const Case cases[] = {{0, 1, 0}, {0, -1, 0}, {50, 1, -22.5f}, {100, 1, -45}, {180, -1, 45}};
  for (const auto& c : cases) {
    BikeDriveState s;
    s.speed = c.speed;
    s.steer = c.steer;
    for (int i = 0; i < 200; ++i) updateLean(s, setting, 1.0f / 60.0f);
    EXPECT_NEAR(s.steer2, -c.steer * 30.0f, 1e-3f);
    EXPECT_NEAR(s.MotorRotation, c.expectedLean, 1e-3f) << c.speed;
  }
}

// The angle rises 30 degrees a second and falls 60. The limit of 40 is applied before the change,
// so a rise may end above it: 39.5 + 3 = 42.5, then 40 + 3 = 43. The fall also starts from the
// clamped value, 40 - 30 = 10, and stops at 0 within the same call.
TEST(RidingTest, WheelieRisesWhileFiringFallsTwiceAsFastAndIsClampedFirst) {
  BikeSetting setting;
  BikeDriveState s;
  s.shifting = true;
  updateWheelie(s, setting, 0.5f);
  EXPECT_FLOAT_EQ(s.Wheelie, 15.0f);
  s.Wheelie = 39.5f;
  updateWheelie(s, setting, 0.1f);
  EXPECT_FLOAT_EQ(s.Wheelie, 42.5f);  // one frame past the limit
  updateWheelie(s, setting, 0.1f);
  EXPECT_FLOAT_EQ(s.Wheelie, 43.0f);  // clamped to 40 before the rise
  s.shifting = false;
  updateWheelie(s, setting, 0.5f);
  EXPECT_FLOAT_EQ(s.Wheelie, 10.0f);
  updateWheelie(s, setting, 0.5f);
  EXPECT_FLOAT_EQ(s.Wheelie, 0.0f);
}

TEST(RidingTest, FlipRotationOnlyStrictlyBetween90And270) {
  EXPECT_EQ(flipRotation(0), 0);
  EXPECT_EQ(flipRotation(90), 0);
  EXPECT_EQ(flipRotation(90.5f), 180);
  EXPECT_EQ(flipRotation(269), 180);
  EXPECT_EQ(flipRotation(270), 0);
  EXPECT_EQ(flipRotation(359), 0);
}

// The angle is 30 x 30 / speed, never more than the wheel's maximum nor less than 1 degree, with
// the sign of the steering put on afterwards: 15 at 60, and 1 at 2000 where the formula gives
// 0.45.
TEST(RidingTest, SteerAngleShrinksWithSpeed) {
  BikeSetting setting;
  struct Case {
    float speed, steer, expected;
  };
  const Case cases[] = {{0, 1, 30}, {30, 1, 30}, {60, 1, 15}, {90, -1, -10}, {2000, 1, 1}};
  for (const auto& c : cases) {
    BikeDriveState s;
    s.speed = c.speed;
    s.steer = c.steer;
    EXPECT_FLOAT_EQ(steerAngle(s, setting, 30.0f), c.expected) << c.speed;
    // A wheel with a maximum of 0 does not steer, so the floor of 1 degree must not apply to it.
    EXPECT_EQ(steerAngle(s, setting, 0.0f), 0.0f);
  }
}

TEST(InputTest, TouchReadsTheButtonsAndForwardWins) {
  BikeDriveState s;
  s.controlMode = ControlMode::touch;
  s.accelFwd = 1;
  s.accelBack = -1;
  s.brake = true;
  s.shift = true;
  // The keys ask for the opposite of the buttons, so reading them in touch mode would show up in
  // the result.
  KeyboardDriving keys{-1, -1, false, false};
  readDrivingInput(s, keys);
  EXPECT_EQ(s.accel, 1.0f);
  EXPECT_TRUE(s.brake);
  EXPECT_TRUE(s.shift);
  s.accelFwd = 0;
  s.steerAmount = 1;
  int steps = 1;
  // The read in the loop's initialiser is the first one counted, which is why steps starts at 1.
  // Steering ramps up over the calls instead of jumping to the button's value.
  for (readDrivingInput(s, keys); s.steer < 1.0f; ++steps) readDrivingInput(s, keys);
  EXPECT_EQ(s.accel, -1.0f);
  EXPECT_EQ(steps, 15);
}

TEST(InputTest, SimpleReadsTheKeyboardAndOverwritesTheButtons) {
  BikeDriveState s;
  s.accelFwd = 1;
  s.brake = true;
  s.shift = true;
  // With no key held, the buttons' values are overwritten by zeros and not merged with the
  // keyboard's.
  readDrivingInput(s, {});
  EXPECT_EQ(s.accel, 0.0f);
  EXPECT_FALSE(s.brake);
  EXPECT_FALSE(s.shift);
  KeyboardDriving keys{-1, 0.5f, true, true};
  int steps = 0;
  do {
    readDrivingInput(s, keys);
    ++steps;
  } while (s.steer > -1.0f);
  EXPECT_EQ(steps, 10);
  EXPECT_EQ(s.accel, 0.5f);
  EXPECT_TRUE(s.brake);
  EXPECT_TRUE(s.shift);

  // Steering stands at -1 here, so a crash must drop it to 0 in one read and not ramp it back,
  // even with the keys still held.
  s.crash = true;
  readDrivingInput(s, keys);
  EXPECT_EQ(s.steer, 0.0f);
  EXPECT_EQ(s.accel, 0.0f);
  EXPECT_FALSE(s.brake);
}

TEST(InputTest, AnUndeclaredModeReadsNothing) {
  BikeDriveState s;
  // Neither declared mode has the value 0, so the read must leave accel and steer as they were
  // instead of falling back to one of the modes.
  s.controlMode = static_cast<ControlMode>(0);
  s.accel = 0.3f;
  s.steer = 0.2f;
  readDrivingInput(s, {1, 1, true, true});
  EXPECT_EQ(s.accel, 0.3f);
  EXPECT_EQ(s.steer, 0.2f);
}

struct BrakeCase {
  const char* name;
  bool handBrake;
  float accel, speed;
  bool rear;
  float expectedTorque, expectedSlip;
  // True where the wheel is held by the full brake torque; this also clears the wanted RPM and
  // freezes the drawn rotation.
  bool braking;
};

// Slip moves by a fraction towards a target that depends on the branch: 2% towards 1 when rolling
// freely, 1% towards 3 for the hand brake with throttle, 0.2% towards 1 when braking on the move
// and 2% towards 0 when braking at standstill. From 0.5 the first gives 0.5 + 0.5 x 0.02 = 0.51.
// The hand brake acts on the rear wheel only.
TEST(BrakeTest, EachWheelPassPicksItsBranch) {
  const BrakeCase cases[] = {
      {"coasting", false, 0, 20, false, 1000, 0.51f, false},
      {"throttle", false, 1, 20, true, 0, 0.51f, false},
      {"hand brake, front keeps its torque", true, 1, 20, false, 123, 0.5f, false},
      {"hand brake with throttle on the rear", true, 1, 20, true, 8000, 0.5f + 2.5f * 0.01f, true},
      {"hand brake without throttle on the rear, moving", true, 0, 20, true, 8000, 0.5f + 0.5f * 0.002f, true},
      {"backwards at speed", false, -1, 20, false, 8000, 0.5f + 0.5f * 0.002f, true},
      {"backwards at standstill", false, -1, 1, true, 8000, 0.49f, true},
  };
  BikeSetting setting;
  for (const auto& c : cases) {
    BikeDriveState s;
    s.brake = c.handBrake;
    s.accel = c.accel;
    s.speed = c.speed;
    s.slip = 0.5f;
    s.wantedRPM = 3000;
    s.w_rotate = 40;
    // No branch writes 123 as a torque, so finding it afterwards means that the torque was left
    // untouched.
    float torque = 123, rotation = 200;
    brakeAndSlip(s, setting, c.rear, torque, rotation);
    EXPECT_FLOAT_EQ(torque, c.expectedTorque) << c.name;
    EXPECT_NEAR(s.slip, c.expectedSlip, 1e-6f) << c.name;
    EXPECT_EQ(s.wantedRPM, c.braking ? 0.0f : 3000.0f) << c.name;
    // A braked wheel is drawn where the last free wheel stood; a free one records its angle.
    if (c.braking) {
      EXPECT_EQ(rotation, 40.0f) << c.name;
    }
    if (!c.handBrake && c.accel >= 0) {
      EXPECT_EQ(s.w_rotate, 200.0f) << c.name;
    }
  }
}

// Braking backwards at standstill draws the slip towards 0, so the divisor needs a floor to keep
// the stiffness finite.
TEST(BrakeTest, RearStiffnessDividesByFlooredSlip) {
  BikeSetting setting;
  BikeDriveState s;
  s.slip = 1;
  EXPECT_FLOAT_EQ(rearStiffness(s, setting), 1.0f);
  s.slip = 3;
  EXPECT_FLOAT_EQ(rearStiffness(s, setting), 1.0f / 3.0f);
  s.slip = 0;
  EXPECT_FLOAT_EQ(rearStiffness(s, setting), 1.0f / drive::kMinRearSlip);
  EXPECT_TRUE(std::isfinite(rearStiffness(s, setting)));
}

// With the hand brake on in first or reverse, the throttle adds 700 x accel in place of the
// wheel's RPM, so the engine can rev against a held wheel. The call adds to r, which is why r is
// cleared before each one, and it writes the shake into the setting itself, so that value carries
// over between the calls.
TEST(BrakeTest, BurnoutFeedsIdleTimesThrottleAndShakesTheCentreOfMass) {
  BikeSetting setting;
  BikeDriveState s;
  s.brake = true;
  s.accel = 1;
  s.currentGear = 1;
  float r = 0;
  addDriveContribution(s, setting, 3000.0f, 0.01, r);
  EXPECT_FLOAT_EQ(r, 700.0f);
  EXPECT_NEAR(setting.shiftCentre.z, -0.15f, 1e-5f);
  // Not a burnout in second gear: the wheel's RPM counts; the last shake stays.
  const float shaken = setting.shiftCentre.z;
  s.currentGear = 2;
  r = 0;
  addDriveContribution(s, setting, 3000.0f, 0.5, r);
  EXPECT_FLOAT_EQ(r, 3000.0f);
  EXPECT_EQ(setting.shiftCentre.z, shaken);
  // Backwards burnout in reverse: r is negative, the shake is 0.
  s.currentGear = 0;
  s.accel = -1;
  r = 0;
  addDriveContribution(s, setting, 3000.0f, 0.5, r);
  EXPECT_FLOAT_EQ(r, -700.0f);
  EXPECT_EQ(setting.shiftCentre.z, 0.0f);
}

}  // namespace
}  // namespace outrider
