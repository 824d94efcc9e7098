#pragma once
// A shade over the reset button that drains away through its cool-down, so
// a thumb sees when the next reset is there. It runs on scaled time, as the
// cool-down does: a paused game holds it.

#include "platform/core/Component.h"

namespace outrider {

class Button;

class ResetCooldownShade : public Component {
 public:
  float coolDownSeconds = 10.0f;  // as long as the level manager keeps the button greyed
  Ref<Button> resetButton;        // the nearest one above, at the first frame

  void onFirstFrame() override;
  void onAfterFrame() override;

 private:
  bool coolingDown_ = false;
  float left_ = 0.0f;  // seconds still to run
};

}  // namespace outrider
