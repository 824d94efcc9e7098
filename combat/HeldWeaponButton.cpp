/*
 * Finds the shooting component on the object tagged Player at the first frame and forwards hold
 * changes to act, doing nothing when none was found.
 */
#include "combat/HeldWeaponButton.h"

#include "combat/PlayerShooting.h"
#include "platform/core/Runtime.h"

namespace outrider {

PlayerShooting* findPlayerShooting(Runtime& runtime) {
  SceneObject* player = runtime.findByTag("Player");
  return player ? player->find<PlayerShooting>() : nullptr;
}

void HeldWeaponButton::onFirstFrame() { playerShooting = findPlayerShooting(runtime()); }

void HeldWeaponButton::hold(bool firing) {
  if (PlayerShooting* guns = playerShooting.get()) act(*guns, firing);
}

}  // namespace outrider
