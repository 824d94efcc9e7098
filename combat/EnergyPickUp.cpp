/*
 * Lets the bike collect a piece of energy once. onFirstFrame finds the level manager's object and
 * its EnergyManager; onVolumeEnter uses the latter only to decide whether to refuse, and passes
 * the amount on as a PlayerCollectedEnergy notification. The pick-up then disappears in two
 * stages, the model at once and the whole object later.
 */
#include "combat/EnergyPickUp.h"

#include "combat/EnergyManager.h"
#include "levels/ScoreTrigger.h"
#include "platform/core/ComponentDefinition.h"
#include "platform/render/ParticleEmitter.h"

namespace outrider {

namespace {
const ComponentRegistration<EnergyPickUp> energyPickUpRegistration("EnergyPickUp", [](ComponentDefinition<EnergyPickUp>& d) {
  d.field("energyToAdd", &EnergyPickUp::energyToAdd);
  d.field("collectParticles", &EnergyPickUp::collectParticles);
  d.field("objectRenderer", &EnergyPickUp::objectRenderer);
  d.field("objectCollider", &EnergyPickUp::objectCollider);
  d.field("gameManager", &EnergyPickUp::gameManager);
  d.field("energyManager", &EnergyPickUp::energyManager);
  d.field("collected", &EnergyPickUp::collected);
  d.operation("Deactivate", &EnergyPickUp::Deactivate);
});
}  // namespace

void EnergyPickUp::onFirstFrame() {
  gameManager = runtime().findByTag("GameController");
  energyManager = gameManager ? gameManager->find<EnergyManager>() : nullptr;
}

void EnergyPickUp::onVolumeEnter(Collider& other) {
  if (!isBike(other) || collected) return;
  // Without an EnergyManager there is nothing to refuse by, so the pick-up is taken.
  if (EnergyManager* energy = energyManager.get())
    if (energy->energyAmount >= energy->maxEnergy || energy->outOfEnergy) return;
  collected = true;
  if (SceneObject* model = objectRenderer.get()) model->setShown(false);
  if (Collider* volume = objectCollider.get()) volume->setEnabled(false);
  if (SceneObject* controller = gameManager.get()) controller->notify("PlayerCollectedEnergy", energyToAdd);
  if (ParticleEmitter* particles = collectParticles.get()) particles->play();
  // Only the model and trigger go at once; the object itself stays shown two more seconds, which
  // leaves the particles started above time to play.
  callLater("Deactivate", 2.0f);
}

void EnergyPickUp::Deactivate() { object().setShown(false); }

}  // namespace outrider
