/*
 * Sends the bike back through the training manager when it enters the volume.
 */
#include "levels/training/FallTriggerTrainingArea.h"

#include "levels/ScoreTrigger.h"
#include "levels/training/GameManagerTrainingArea.h"
#include "platform/core/ComponentDefinition.h"

namespace outrider {

namespace {
const ComponentRegistration<FallTriggerTrainingArea> fallTriggerTrainingAreaRegistration(
    "FallTriggerTrainingArea", [](ComponentDefinition<FallTriggerTrainingArea>& d) {
      d.field("gameManager", &FallTriggerTrainingArea::gameManager);
    });
}  // namespace

// Replaces whatever the scene data put in the field, with null if no manager is found.
void FallTriggerTrainingArea::onFirstFrame() { gameManager = findLevelManager<GameManagerTrainingArea>(runtime()); }

void FallTriggerTrainingArea::onVolumeEnter(Collider& other) {
  // The null test must stay ahead of the completion test, which calls the manager.
  if (!isBike(other) || !gameManager || gameManager->IsLevelComplete()) return;
  gameManager->RespawnPlayer();
}

}  // namespace outrider
