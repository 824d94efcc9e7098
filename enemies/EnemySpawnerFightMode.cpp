/*
 * Fills the arena on creation: it reads the menu's static count, then draws a spawn point, a
 * radius, a direction and a template for each enemy. Points are drawn independently, so one may
 * get several enemies and another none.
 */
#include "enemies/EnemySpawnerFightMode.h"

#include "enemies/EnemyMoves.h"
#include "enemies/NumberOfEnemies.h"
#include "platform/core/ComponentDefinition.h"
#include "platform/core/Runtime.h"

namespace outrider {

namespace {
const ComponentRegistration<EnemySpawnerFightMode> enemySpawnerFightModeRegistration(
    "EnemySpawnerFightMode", [](ComponentDefinition<EnemySpawnerFightMode>& d) {
      d.field("enemyTemplates", &EnemySpawnerFightMode::enemyTemplates);
      d.field("minSpawnRadius", &EnemySpawnerFightMode::minSpawnRadius);
      d.field("maxSpawnRadius", &EnemySpawnerFightMode::maxSpawnRadius);
      d.field("spawnPoints", &EnemySpawnerFightMode::spawnPoints);
      d.field("numberOfEnemyObjects", &EnemySpawnerFightMode::numberOfEnemyObjects);
    });
}  // namespace

void EnemySpawnerFightMode::onCreate() { SpawnEnemies(); }

void EnemySpawnerFightMode::SpawnEnemies() {
  const int count = NumberOfEnemies::selectedNumberOfEnemies;
  // Stored ahead of the checks below, so it holds the chosen number even when a list is empty.
  numberOfEnemyObjects = count;
  if (enemyTemplates.empty() || spawnPoints.empty()) return;
  Random& random = runtime().random();
  for (int i = 0; i < count; ++i) {
    const Ref<SceneObject>& point = spawnPoints[static_cast<size_t>(random.range(0, static_cast<int>(spawnPoints.size())))];
    const float radius = random.range(minSpawnRadius, maxSpawnRadius);
    // An empty reference uses up this turn of the loop; no other point is drawn in its place.
    if (!point) continue;
    const Transform& centre = point->transform();
    const glm::vec3 at = centre.position() + GetRandomPointAroundObject(random, radius);
    const int pick = random.range(0, static_cast<int>(enemyTemplates.size()));
    // The copy takes the spawn point's rotation, not the spawner's, so turning a point in the
    // scene turns its enemies.
    runtime().copyTemplate(enemyTemplates[static_cast<size_t>(pick)], at, centre.rotation(), nullptr);
  }
}

}  // namespace outrider
