/*
 * Maps the firing flag given to act onto the first weapon's start and stop calls, without
 * remembering the last state or filtering out repeated calls.
 */
#include "combat/ShootButton.h"

#include "combat/PlayerShooting.h"
#include "platform/core/ComponentDefinition.h"

namespace outrider {

namespace {
const ComponentRegistration<ShootButton> shootButtonRegistration("ShootButton", [](ComponentDefinition<ShootButton>& d) {
  d.field("playerShooting", &ShootButton::playerShooting);
});
}  // namespace

void ShootButton::act(PlayerShooting& guns, bool firing) {
  if (firing)
    guns.SetShooting_Weapon1();
  else
    guns.DisableShooting_Weapon1();
}

}  // namespace outrider
