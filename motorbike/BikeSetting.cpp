/*
 * Describes the bike's setting structs to the component system by pairing a text name with a
 * pointer to each listed member. The functions handle no values and need no instance; they only
 * tell the system where a named field lives.
 */
#include "motorbike/BikeSetting.h"

#include "platform/core/StructDefinition.h"

namespace outrider {

// The compiler checks the member pointer but not the text beside it, so renaming a member breaks
// the build here while a mistyped name does not. The names keep the members' mixed capitals, as in
// wheelFront and AxleFront.
void ConnectWheel::describe(StructDefinition<ConnectWheel>& d) {
  d.field("wheelFront", &ConnectWheel::wheelFront);
  d.field("wheelBack", &ConnectWheel::wheelBack);
  d.field("AxleFront", &ConnectWheel::AxleFront);
  d.field("AxleBack", &ConnectWheel::AxleBack);
}

void WheelSetting::describe(StructDefinition<WheelSetting>& d) {
  d.field("Radius", &WheelSetting::Radius);
  d.field("Weight", &WheelSetting::Weight);
  d.field("Distance", &WheelSetting::Distance);
}

// Just the two groups are named at this level; their inner fields are not repeated here.
void BikeWheels::describe(StructDefinition<BikeWheels>& d) {
  d.field("wheels", &BikeWheels::wheels);
  d.field("setting", &BikeWheels::setting);
}

void BikeSounds::describe(StructDefinition<BikeSounds>& d) {
  d.field("lowCrash", &BikeSounds::lowCrash);
  d.field("nitro", &BikeSounds::nitro);
  d.field("switchGear", &BikeSounds::switchGear);
}

void BikeParticles::describe(StructDefinition<BikeParticles>& d) {
  d.field("brakeParticles", &BikeParticles::brakeParticles);
  // The two shift entries differ by one digit in both the name and the pointer, so change both
  // halves of a line together.
  d.field("shiftParticle1", &BikeParticles::shiftParticle1);
  d.field("shiftParticle2", &BikeParticles::shiftParticle2);
}

void HitGround::describe(StructDefinition<HitGround>& d) {
  d.field("tag", &HitGround::tag);
  d.field("grounded", &HitGround::grounded);
  d.field("brakeSound", &HitGround::brakeSound);
  d.field("groundSound", &HitGround::groundSound);
  d.field("brakeColor", &HitGround::brakeColor);
}

// A setting added to the struct stays unknown to this description until it gets its own line here.
void BikeSetting::describe(StructDefinition<BikeSetting>& d) {
  d.field("showNormalGizmos", &BikeSetting::showNormalGizmos);
  d.field("hitGround", &BikeSetting::hitGround);
  d.field("MainBody", &BikeSetting::MainBody);
  d.field("bikeSteer", &BikeSetting::bikeSteer);
  d.field("maxWheelie", &BikeSetting::maxWheelie);
  d.field("speedWheelie", &BikeSetting::speedWheelie);
  d.field("slipBrake", &BikeSetting::slipBrake);
  d.field("springs", &BikeSetting::springs);
  d.field("dampers", &BikeSetting::dampers);
  d.field("bikePower", &BikeSetting::bikePower);
  d.field("shiftPower", &BikeSetting::shiftPower);
  d.field("brakePower", &BikeSetting::brakePower);
  d.field("coastBrake", &BikeSetting::coastBrake);
  d.field("shiftCentre", &BikeSetting::shiftCentre);
  d.field("maxSteerAngle", &BikeSetting::maxSteerAngle);
  d.field("maxTurn", &BikeSetting::maxTurn);
  d.field("shiftDownRPM", &BikeSetting::shiftDownRPM);
  d.field("shiftUpRPM", &BikeSetting::shiftUpRPM);
  d.field("idleRPM", &BikeSetting::idleRPM);
  d.field("stiffness", &BikeSetting::stiffness);
  d.field("automatic", &BikeSetting::automatic);
  d.field("gears", &BikeSetting::gears);
}

}  // namespace outrider
