#include "levels/arena/GameManagerFightMode.h"

#include "combat/EnergyManager.h"
#include "enemies/EnemySpawnerFightMode.h"
#include "levels/LevelFields.h"
#include "levels/PostLevelPopUp.h"
#include "platform/core/ComponentDefinition.h"

namespace outrider {

namespace {
using Manager = GameManagerFightMode;
const ComponentRegistration<Manager> registration("GameManagerFightMode", [](ComponentDefinition<Manager>& d) {
  d.field("numberOfEnemies", &Manager::numberOfEnemies);
  d.field("playerBikes", &Manager::playerBikes);
  d.field("enemiesText", &Manager::enemiesText);
  d.field("energyManager", &Manager::energyManager);
  d.field("uiCanvas", &Manager::uiCanvas);
  d.field("gameOverCanvas", &Manager::gameOverCanvas);
  defineLevelObjects<Manager>(d);
  d.field("enemySpawner", &Manager::enemySpawner);
  d.field("postLevelPopUp", &Manager::postLevelPopUp);
  d.field("pointsEarnedText", &Manager::pointsEarnedText);
  defineLevelRunState<Manager>(d);
  d.field("isGameOver", &Manager::isGameOver);
  defineLevelFlags<Manager>(d);
  d.operation("PlayerCollectedEnergy", &Manager::PlayerCollectedEnergy);
  defineLevelOperations<Manager>(d);
});
}  // namespace

// The spawner made its enemies on its creation, before any first frame.
int Manager::enemiesAtStart() const { return enemySpawner ? enemySpawner->numberOfEnemyObjects : 0; }

}  // namespace outrider
