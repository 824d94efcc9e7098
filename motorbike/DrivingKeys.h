#pragma once
// The keyboard as one more writer of the bike's input record (the values the
// driving buttons set: accelFwd, accelBack, steerAmount, brake, shift), so a
// desktop player can ride the shipped touch mode:
//   up / w       throttle            down / s, space   brake (backward throttle)
//   left / a     steer left          right / d         steer right
//   e            hand brake          left / right shift nitro
// and a game controller: left stick steer, right trigger throttle, left
// trigger brake, X hand brake, A nitro (the triggers press as far as pulled).
// A value is written only when the keys' wish for it changes, through the same
// operations the buttons call; so keys and buttons share the record and the
// last change wins, as between two buttons.

namespace outrider {

class BikeControl;
class InputService;

class DrivingKeys {
 public:
  void write(BikeControl& bike, const InputService& input);

 private:
  struct Wish {
    float accelFwd = 0.0f;
    float accelBack = 0.0f;
    float steerAmount = 0.0f;
    bool brake = false;
    bool shift = false;
  };
  static Wish wishOf(const InputService& input);
  Wish written_;  // keys never pressed want nothing written
};

}  // namespace outrider
