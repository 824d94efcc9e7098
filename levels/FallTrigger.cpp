#include "levels/FallTrigger.h"

#include "combat/EnergyManager.h"
#include "levels/IGameManager.h"
#include "levels/ScoreTrigger.h"
#include "platform/core/ComponentDefinition.h"

namespace outrider {

namespace {
const ComponentRegistration<FallTrigger> fallTriggerRegistration("FallTrigger", [](ComponentDefinition<FallTrigger>& d) {
  d.field("amountOfEnergyToLose", &FallTrigger::amountOfEnergyToLose);
});
}  // namespace

void FallTrigger::onFirstFrame() {
  energyManager = findLevelManager<EnergyManager>(runtime());
  gameManager = findLevelManager<IGameManager>(runtime());
}

void FallTrigger::onVolumeEnter(Collider& other) {
  if (!isBike(other) || !gameManager || gameManager->IsGameOver() || gameManager->IsLevelComplete()) return;
  // Energy first: a fall that takes the last of it has already ended the
  // level, and the respawn then refuses.
  if (energyManager) energyManager->LoseEnergy(amountOfEnergyToLose);
  gameManager->RespawnPlayer();
}

}  // namespace outrider
