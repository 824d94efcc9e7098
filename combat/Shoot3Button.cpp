/*
 * Turns the firing flag given to act into the third weapon's start or stop call; it keeps no
 * state, so repeated calls are passed on as well.
 */
#include "combat/Shoot3Button.h"

#include "combat/PlayerShooting.h"
#include "platform/core/ComponentDefinition.h"

namespace outrider {

namespace {
const ComponentRegistration<Shoot3Button> shoot3ButtonRegistration("Shoot3Button", [](ComponentDefinition<Shoot3Button>& d) {
  d.field("playerShooting", &Shoot3Button::playerShooting);
});
}  // namespace

void Shoot3Button::act(PlayerShooting& guns, bool firing) {
  if (firing)
    guns.SetShooting_Weapon3();
  else
    guns.DisableShooting_Weapon3();
}

}  // namespace outrider
