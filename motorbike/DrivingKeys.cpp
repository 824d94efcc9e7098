/*
 * Polls keys and controller into one wish per call and passes on only the values that differ from
 * the previous wish, so a steady hold does not overwrite what a button sets meanwhile.
 */
#include "motorbike/DrivingKeys.h"

#include "motorbike/BikeControl.h"
#include "platform/input/InputService.h"

namespace outrider {

DrivingKeys::Wish DrivingKeys::wishOf(const InputService& input) {
  auto held = [&](Key a, Key b) { return input.keyHeld(a) || input.keyHeld(b); };
  auto pad = [&](PadButton button) { return input.padHeld(button); };
  Wish wish;
  wish.accelFwd = held(Key::Up, Key::W) ? 1.0f : input.padAxis(PadAxis::RightTrigger);
  // Keys take priority and give full brake; otherwise the trigger's pull is negated.
  wish.accelBack = held(Key::Down, Key::S) || input.keyHeld(Key::Space) ? -1.0f : -input.padAxis(PadAxis::LeftTrigger);
  wish.steerAmount = input.axisRaw("Horizontal");
  // The stick counts only when the horizontal axis reads exactly 0.
  if (wish.steerAmount == 0.0f) wish.steerAmount = input.padAxis(PadAxis::LeftX);
  wish.brake = input.keyHeld(Key::E) || pad(PadButton::X);
  wish.shift = held(Key::LeftShift, Key::RightShift) || pad(PadButton::A);
  return wish;
}

void DrivingKeys::write(BikeControl& bike, const InputService& input) {
  const Wish wish = wishOf(input);
  // A reference, not a copy, so written_ must be replaced only after all the comparisons.
  const Wish& before = written_;
  if (wish.accelFwd != before.accelFwd) bike.BikeAccelForward(wish.accelFwd);
  if (wish.accelBack != before.accelBack) bike.BikeAccelBack(wish.accelBack);
  if (wish.steerAmount != before.steerAmount) bike.BikeSteer(wish.steerAmount);
  if (wish.brake != before.brake) bike.BikeBrake(wish.brake);
  if (wish.shift != before.shift) bike.BikeShift(wish.shift);
  written_ = wish;
}

}  // namespace outrider
