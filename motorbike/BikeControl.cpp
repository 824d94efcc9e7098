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

}  // namespace outrider
