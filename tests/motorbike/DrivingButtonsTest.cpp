/*
 * Calls the pointer handlers of the on-screen riding controls directly, with no canvas or pointer
 * routing in between, and reads the outcome from the bike's own fields. SetUp loads a scene with
 * one bike tagged Player, in touch mode, and one object per control, then runs a frame before any
 * event is sent. Two tests step outside that path: one calls the bike's operations by name, the
 * other loads a scene that has no bike.
 */
#include <gtest/gtest.h>

#include "BikeFixture.h"
#include "motorbike/BikeControl.h"
#include "motorbike/DrivingButtons.h"

namespace outrider::testing {
namespace {

class DrivingButtonsTest : public BikeFixture {
 protected:
  void SetUp() override {
    BikeFixture::SetUp();
    loadScene(R"({"objects": [
      {"name": "Bike", "tag": "Player", "components": [{"type": "BikeControl", "controlMode": "touch"}]},
      {"name": "Accelerate", "components": [{"type": "AccelerateButton"}]},
      {"name": "Brake", "components": [{"type": "BrakeButton"}]},
      {"name": "HandBrake", "components": [{"type": "HandBrakeButton"}]},
      {"name": "Left", "components": [{"type": "LeftButton"}]},
      {"name": "Right", "components": [{"type": "RightButton"}]},
      {"name": "Nitro", "components": [{"type": "NitroButton"}]},
      {"name": "Jump", "components": [{"type": "JumpButton"}]}]})");
    frames(1);
  }
  // Takes the object's first component, so a control's button must stay first in its component
  // list. The name is not checked before use and must exist in the scene.
  Component& button(const std::string& name) { return *runtime().findByName(name)->components().front(); }
  BikeControl& bike() { return component<BikeControl>("Bike"); }
  // What the bike holds of each control: throttle, steering, hand brake, nitro.
  float value(const std::string& name) {
    // The two flags become 1 or 0 so that one table of floats covers every control. Left and Right
    // fall through to the steering, and so would a misspelt name.
    BikeControl& b = bike();
    if (name == "Accelerate") return b.accelFwd;
    if (name == "Brake") return b.accelBack;
    if (name == "HandBrake") return b.brake ? 1.0f : 0.0f;
    if (name == "Nitro") return b.shift ? 1.0f : 0.0f;
    return b.steerAmount;
  }
  PointerEvent finger{1, {100, 600}};
};

TEST_F(DrivingButtonsTest, DownAndEnterSetTheOnValueUpAndLeaveTheOff) {
  struct Case {
    const char* name;
    float on;
  };
  const Case cases[] = {{"Accelerate", 1},  {"Brake", -1}, {"HandBrake", 1},
                        {"Left", -1},      {"Right", 1},  {"Nitro", 1}};
  for (const auto& c : cases) {
    Component& b = button(c.name);
    // The order matters: up has put the value back to 0 before enter is sent, so the second on
    // value can only come from enter itself.
    b.onPointerDown(finger);
    EXPECT_EQ(value(c.name), c.on) << c.name << " down";
    b.onPointerUp(finger);
    EXPECT_EQ(value(c.name), 0.0f) << c.name << " up";
    b.onPointerEnter(finger);
    EXPECT_EQ(value(c.name), c.on) << c.name << " enter";
    b.onPointerLeave(finger);
    EXPECT_EQ(value(c.name), 0.0f) << c.name << " leave";
  }
}

TEST_F(DrivingButtonsTest, SlidingFromAccelerateOntoBrakeHandsTheThrottleOver) {
  button("Accelerate").onPointerDown(finger);
  button("Accelerate").onPointerLeave(finger);
  button("Brake").onPointerEnter(finger);
  EXPECT_EQ(bike().accelFwd, 0.0f);
  EXPECT_EQ(bike().accelBack, -1.0f);
  // Released elsewhere: the leave already set the off value.
  button("Brake").onPointerLeave(finger);
  EXPECT_EQ(bike().accelBack, 0.0f);
}

TEST_F(DrivingButtonsTest, LeftAndRightShareTheSteeringSoTheLastEventWins) {
  button("Left").onPointerDown(finger);
  // A second finger takes the steering from -1 to 1. Lifting the first then writes 0, although
  // Right is still held.
  button("Right").onPointerDown({2, {200, 600}});
  EXPECT_EQ(bike().steerAmount, 1.0f);
  button("Left").onPointerUp(finger);
  EXPECT_EQ(bike().steerAmount, 0.0f);
}

TEST_F(DrivingButtonsTest, JumpFindsTheBikeAndDoesNothing) {
  auto& jump = component<JumpButton>("Jump");
  // The link is checked first, so the untouched fields below cannot be put down to a missing bike.
  EXPECT_EQ(jump.bikeControl.get(), &bike());
  jump.onPointerDown(finger);
  jump.onPointerEnter(finger);
  EXPECT_EQ(bike().accelFwd, 0.0f);
  EXPECT_EQ(bike().steerAmount, 0.0f);
  EXPECT_FALSE(bike().brake);
}

TEST_F(DrivingButtonsTest, EveryDrivingOperationIsReachableByName) {
  struct Case {
    const char* op;
    CallArgument argument;
    const char* control;
    float on;
  };
  // Nothing is reset between cases, which works because each operation writes a different field.
  const Case cases[] = {{"BikeAccelForward", 1.0f, "Accelerate", 1}, {"BikeAccelBack", -1.0f, "Brake", -1},
                        {"BikeSteer", -1.0f, "Left", -1},           {"BikeBrake", true, "HandBrake", 1},
                        {"BikeShift", true, "Nitro", 1}};
  for (const auto& c : cases) {
    EXPECT_TRUE(bike().callOperation(c.op, c.argument)) << c.op;
    EXPECT_EQ(value(c.control), c.on) << c.op;
  }
}

TEST_F(DrivingButtonsTest, WithoutAPlayerTheControlsIgnoreTheirEvents) {
  loadScene(R"({"objects": [{"name": "Accelerate", "components": [{"type": "AccelerateButton"}]}]})");
  frames(1);
  auto& accelerate = component<AccelerateButton>("Accelerate");
  EXPECT_FALSE(accelerate.bikeControl);
  accelerate.onPointerDown(finger);  // nothing to drive, no crash
}

}  // namespace
}  // namespace outrider::testing
