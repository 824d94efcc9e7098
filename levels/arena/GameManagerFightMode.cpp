/*
 * Publishes the arena manager's fields and operations and supplies the one number that differs by
 * arena, the enemy count at the start. The count is read from the spawner, and the run itself is
 * left to the base class.
 */
#include "levels/arena/GameManagerFightMode.h"

#include "combat/EnergyManager.h"
#include "enemies/EnemySpawnerFightMode.h"
#include "levels/LevelFields.h"
#include "levels/PostLevelPopUp.h"
#include "platform/core/ComponentDefinition.h"

namespace outrider {

namespace {
const ComponentRegistration<GameManagerFightMode> gameManagerFightModeRegistration(
    "GameManagerFightMode", [](ComponentDefinition<GameManagerFightMode>& d) {
      d.field("numberOfEnemies", &GameManagerFightMode::numberOfEnemies);
      d.field("playerBikes", &GameManagerFightMode::playerBikes);
      d.field("enemiesText", &GameManagerFightMode::enemiesText);
      d.field("energyManager", &GameManagerFightMode::energyManager);
      d.field("uiCanvas", &GameManagerFightMode::uiCanvas);
      d.field("gameOverCanvas", &GameManagerFightMode::gameOverCanvas);
      // The shared helpers take this class as their type, so common members are registered under
      // the same manager as its own.
      defineLevelObjects<GameManagerFightMode>(d);
      d.field("enemySpawner", &GameManagerFightMode::enemySpawner);
      d.field("postLevelPopUp", &GameManagerFightMode::postLevelPopUp);
      d.field("pointsEarnedText", &GameManagerFightMode::pointsEarnedText);
      defineLevelRunState<GameManagerFightMode>(d);
      // Registered by itself, as the training manager uses the same run-state helper and has no
      // such field.
      d.field("isGameOver", &GameManagerFightMode::isGameOver);
      defineLevelFlags<GameManagerFightMode>(d);
      // Energy is specific to combat levels, so this operation is added beside the shared ones.
      d.operation("PlayerCollectedEnergy", &GameManagerFightMode::PlayerCollectedEnergy);
      defineLevelOperations<GameManagerFightMode>(d);
    });
}  // namespace

// The spawner made its enemies on its creation, before any first frame.
int GameManagerFightMode::enemiesAtStart() const { return enemySpawner ? enemySpawner->numberOfEnemyObjects : 0; }

}  // namespace outrider
