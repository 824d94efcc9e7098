/*
 * Ends the islands run when the bike enters the sea's volume, after playing a splash at that spot.
 */
#include "levels/IslandsWater.h"

#include "levels/GameManagerIslands.h"
#include "levels/ScoreTrigger.h"
#include "platform/core/ComponentDefinition.h"
#include "platform/render/ParticleEmitter.h"

namespace outrider {

namespace {
const ComponentRegistration<IslandsWater> islandsWaterRegistration("IslandsWater", [](ComponentDefinition<IslandsWater>& d) {
  d.field("splash", &IslandsWater::splash);
});
}  // namespace

void IslandsWater::onCreate() { gameManager = findLevelManager<GameManagerIslands>(runtime()); }

void IslandsWater::onVolumeEnter(Collider& other) {
  if (!isBike(other)) return;
  if (splash) {
    glm::vec3 at = other.transform().position();
    // Only x and z follow the bike; the emitter keeps its own height.
    at.y = splash->transform().position().y;
    splash->transform().setPosition(at);
    splash->play();
  }
  // A bike that falls in after the run is over still splashes, but doesn't end it again.
  if (gameManager && !gameManager->isGameOver()) runtime().callOperation(*gameManager, "FellIntoWater");
}

}  // namespace outrider
