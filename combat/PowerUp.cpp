/*
 * Turns the bike's entry into the volume into one message to the object tagged GameController,
 * which is looked up on the first frame, then hides the object.
 */
#include "combat/PowerUp.h"

#include "levels/ScoreTrigger.h"
#include "platform/core/ComponentDefinition.h"

namespace outrider {

namespace {
const ComponentRegistration<PowerUp> powerUpRegistration("PowerUp", [](ComponentDefinition<PowerUp>& d) {
  d.field("gameManager", &PowerUp::gameManager);
  d.field("collected", &PowerUp::collected);
});
}  // namespace

void PowerUp::onFirstFrame() { gameManager = runtime().findByTag("GameController"); }

void PowerUp::onVolumeEnter(Collider& other) {
  if (!isBike(other) || collected) return;
  // Set before notifying, so a later entry by the bike stops at the check above.
  collected = true;
  if (SceneObject* controller = gameManager.get()) controller->notify("PlayerCollectedPowerUp");
  object().setShown(false);
}

}  // namespace outrider
