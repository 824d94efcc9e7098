/*
 * Paces the drain with one counter: entering fills it to attackTime, staying adds step time, and a
 * full counter takes energy and restarts from zero.
 */
#include "enemies/EnergyDrainVolume.h"

#include "platform/core/Runtime.h"
#include "platform/physics/Collider.h"

namespace outrider {

void EnergyDrainVolume::onFirstFrame() {
  SceneObject* controller = runtime().findByTag("GameController");
  playerEnergyManager = controller ? controller->find<EnergyManager>() : nullptr;
  attackCounter = attackTime;
}

void EnergyDrainVolume::onVolumeEnter(Collider& other) {
  // So the first stay step after entering ticks at once.
  if (other.object().hasTag("Motor")) attackCounter = attackTime;
}

void EnergyDrainVolume::onVolumeStay(Collider& other) {
  if (!other.object().hasTag("Motor")) return;
  attackCounter += runtime().time().stepDelta();
  if (attackCounter < attackTime) return;
  // Emptied even without an energy manager; time beyond attackTime is dropped, not carried into
  // the next tick.
  attackCounter = 0.0f;
  if (playerEnergyManager) playerEnergyManager->LoseEnergy(damage);
}

}  // namespace outrider
