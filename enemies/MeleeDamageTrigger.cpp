/*
 * Takes energy from the player once per enter event of a bike collider, through an energy manager
 * looked up once on creation.
 */
#include "enemies/MeleeDamageTrigger.h"

#include "platform/core/ComponentDefinition.h"
#include "platform/core/Runtime.h"
#include "platform/physics/Collider.h"

namespace outrider {

namespace {
const ComponentRegistration<MeleeDamageTrigger> meleeDamageTriggerRegistration(
    "MeleeDamageTrigger", [](ComponentDefinition<MeleeDamageTrigger>& d) {
      d.field("damage", &MeleeDamageTrigger::damage);
      d.field("playerEnergyManager", &MeleeDamageTrigger::playerEnergyManager);
    });
}  // namespace

void MeleeDamageTrigger::onCreate() {
  SceneObject* controller = runtime().findByTag("GameController");
  // Stays empty when there is no GameController or it has no EnergyManager; touches then cost
  // nothing.
  playerEnergyManager = controller ? controller->find<EnergyManager>() : nullptr;
}

void MeleeDamageTrigger::onVolumeEnter(Collider& other) {
  // Only objects tagged Motor count, so other colliders the swing passes through are ignored.
  if (playerEnergyManager && other.object().hasTag("Motor")) playerEnergyManager->LoseEnergy(damage);
}

}  // namespace outrider
