#include "motorbike/BikeControl.h"

#include "motorbike/BikeAnimation.h"
#include "platform/core/ComponentDefinition.h"
#include "platform/core/Runtime.h"

namespace outrider {

void WheelComponent::describe(StructDefinition<WheelComponent>& d) {
  d.field("wheel", &WheelComponent::wheel);
  d.field("axle", &WheelComponent::axle);
  d.field("startPos", &WheelComponent::startPos);
  d.field("rotation", &WheelComponent::rotation);
  d.field("maxSteer", &WheelComponent::maxSteer);
  d.field("drive", &WheelComponent::drive);
  d.field("pos_y", &WheelComponent::pos_y);
}

void BikeControl::onCreate() {}
void BikeControl::onFrame() {}
void BikeControl::onPhysicsStep() {}

void BikeControl::ShiftUp() { shiftUp(*this, bikeSetting, runtime().time().sinceLevelLoad()); }
void BikeControl::ShiftDown() { shiftDown(*this, runtime().time().sinceLevelLoad()); }

void BikeControl::StopBike() {}
void BikeControl::DisableBikeAudio() {}
void BikeControl::EnableBikeAudio() {}
void BikeControl::BikeGameOver() {}
void BikeControl::RespawnBike(const glm::vec3&, const glm::vec3&) {}
void BikeControl::ResetBikeGameOver() {}
void BikeControl::StartBikeAfterReset() {}
void BikeControl::ResetMotorbike() {}
void BikeControl::ResetBikeAtStartingPosition() {}
glm::vec3 BikeControl::GetPosition() const { return transform().position(); }

namespace {
const ComponentRegistration<BikeControl> registration("BikeControl", [](ComponentDefinition<BikeControl>& d) {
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
  d.field("currentGear", &BikeControl::currentGear);
  d.field("motorRPM", &BikeControl::motorRPM);
  d.field("wantedRPM", &BikeControl::wantedRPM);
  d.field("w_rotate", &BikeControl::w_rotate);
  d.field("shifting", &BikeControl::shifting);
  d.field("Wheelie", &BikeControl::Wheelie);
  d.field("deltaRotation1", &BikeControl::deltaRotation1);
  d.field("deltaRotation2", &BikeControl::deltaRotation2);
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
