#include "motorbike/DrivingButtons.h"

#include "motorbike/BikeControl.h"
#include "platform/core/ComponentDefinition.h"
#include "platform/core/Runtime.h"

namespace outrider {

namespace {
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

void AccelerateButton::act(BikeControl& bike, bool on) { bike.BikeAccelForward(on ? 1.0f : 0.0f); }
void BrakeButton::act(BikeControl& bike, bool on) { bike.BikeAccelBack(on ? -1.0f : 0.0f); }
void HandBrakeButton::act(BikeControl& bike, bool on) { bike.BikeBrake(on); }
void LeftButton::act(BikeControl& bike, bool on) { bike.BikeSteer(on ? -1.0f : 0.0f); }
void RightButton::act(BikeControl& bike, bool on) { bike.BikeSteer(on ? 1.0f : 0.0f); }
void NitroButton::act(BikeControl& bike, bool on) { bike.BikeShift(on); }

void JumpButton::onFirstFrame() { bikeControl = findPlayerBike(runtime()); }

namespace {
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
