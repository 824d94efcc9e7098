#pragma once
// A shade over the missile button that drains away as its cool-down runs, so
// a thumb sees when the next volley is ready.

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace outrider {

class ShootMissileButton;

class MissileCooldownFill : public Component {
 public:
  Ref<ShootMissileButton> missileButton;  // the nearest one above, at the first frame

  void onFirstFrame() override;
  void onAfterFrame() override;

 private:
  bool coolingDown_ = false;
  float left_ = 0.0f;  // seconds of the cool-down still to run
};

}  // namespace outrider
