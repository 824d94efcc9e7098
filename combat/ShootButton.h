#pragma once
// Holds the main gun firing while a thumb is on it.

#include "combat/HeldWeaponButton.h"

namespace outrider {

class ShootButton : public HeldWeaponButton {
 protected:
  void act(PlayerShooting& guns, bool firing) override;
};

}  // namespace outrider
