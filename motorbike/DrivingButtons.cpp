/*
 * Passes pointer events on the driving controls to the player's bike and lights each control from
 * the bike's own state. DrivingButton holds the shared path: the bike is looked up at the first
 * frame, press hands the event to the subclass's act, and look asks its isOn. The bike's fields
 * are the only record of what is pressed, as the buttons store nothing themselves.
 */
#include "motorbike/DrivingButtons.h"

#include "motorbike/BikeControl.h"
#include "platform/core/ComponentDefinition.h"
#include "platform/core/Runtime.h"

namespace outrider {

namespace {
// Lit, not darkened: the controls are dark glass over the scene.
constexpr glm::vec4 kHeldTint{3.0f, 3.0f, 3.0f, 1.6f};

// Gives null when no object is tagged or it has no BikeControl; press and look both test for that.
BikeControl* findPlayerBike(Runtime& runtime) {
  SceneObject* player = runtime.findByTag("Player");
  return player ? player->find<BikeControl>() : nullptr;
}
}  // namespace

void DrivingButton::onFirstFrame() { bikeControl = findPlayerBike(runtime()); }

// Without a bike there is nothing to drive; the events are dropped.
void DrivingButton::press(bool on) {
  if (BikeControl* bike = bikeControl.get()) act(*bike, on);
}

// Without a bike, or with the control off, the default look is returned.
UiLook DrivingButton::look() const {
  UiLook look;
  if (const BikeControl* bike = bikeControl.get(); bike && isOn(*bike)) look.tint = kHeldTint;
  return look;
}

void AccelerateButton::act(BikeControl& bike, bool on) { bike.BikeAccelForward(on ? 1.0f : 0.0f); }
// Backward throttle is negative, matching the sign the drivetrain reads as braking or reverse.
void BrakeButton::act(BikeControl& bike, bool on) { bike.BikeAccelBack(on ? -1.0f : 0.0f); }
void HandBrakeButton::act(BikeControl& bike, bool on) { bike.BikeBrake(on); }
// Both steering buttons set the same value, so the last event counts: releasing one sends 0 even
// if the other is held.
void LeftButton::act(BikeControl& bike, bool on) { bike.BikeSteer(on ? -1.0f : 0.0f); }
void RightButton::act(BikeControl& bike, bool on) { bike.BikeSteer(on ? 1.0f : 0.0f); }
void NitroButton::act(BikeControl& bike, bool on) { bike.BikeShift(on); }

// Compares with zero, not with 1, so a partly pulled trigger lights the control too.
bool AccelerateButton::isOn(const BikeControl& bike) const { return bike.accelFwd > 0.0f; }
bool BrakeButton::isOn(const BikeControl& bike) const { return bike.accelBack < 0.0f; }
bool HandBrakeButton::isOn(const BikeControl& bike) const { return bike.brake; }
bool LeftButton::isOn(const BikeControl& bike) const { return bike.steerAmount < 0.0f; }
bool RightButton::isOn(const BikeControl& bike) const { return bike.steerAmount > 0.0f; }
bool NitroButton::isOn(const BikeControl& bike) const { return bike.shift; }

// Repeats the lookup because this class derives from Component directly, not from DrivingButton.
void JumpButton::onFirstFrame() { bikeControl = findPlayerBike(runtime()); }

namespace {
// One template serves all seven classes, since each has a bikeControl member, its own or an
// inherited one.
template <class B>
void describeButton(ComponentDefinition<B>& d) {
  d.field("bikeControl", &B::bikeControl);
}
const ComponentRegistration<AccelerateButton> accelerate("AccelerateButton", describeButton<AccelerateButton>);
const ComponentRegistration<BrakeButton> brakeButton("BrakeButton", describeButton<BrakeButton>);
const ComponentRegistration<HandBrakeButton> handBrake("HandBrakeButton", describeButton<HandBrakeButton>);
const ComponentRegistration<LeftButton> left("LeftButton", describeButton<LeftButton>);
const ComponentRegistration<RightButton> right("RightButton", describeButton<RightButton>);
const ComponentRegistration<NitroButton> nitro("NitroButton", describeButton<NitroButton>);
const ComponentRegistration<JumpButton> jump("JumpButton", describeButton<JumpButton>);
}  // namespace

}  // namespace outrider
