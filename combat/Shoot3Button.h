#pragma once
// Holds the third weapon firing while a thumb is on it.

#include "combat/HeldWeaponButton.h"

namespace outrider {

class Shoot3Button : public HeldWeaponButton {
 protected:
  void act(PlayerShooting& guns, bool firing) override;
};

}  // namespace outrider
