/*
 * Scatters randomly picked template copies round the spawner's own position, all in one go at the
 * first frame. Radius, direction and template are drawn anew for each copy, so enemies may overlap
 * or repeat a template.
 */
#include "enemies/EnemySpawner.h"

#include "enemies/EnemyMoves.h"
#include "platform/core/ComponentDefinition.h"
#include "platform/core/Runtime.h"

namespace outrider {

namespace {
const ComponentRegistration<EnemySpawner> enemySpawnerRegistration("EnemySpawner", [](ComponentDefinition<EnemySpawner>& d) {
  d.field("numberOfEnemies", &EnemySpawner::numberOfEnemies);
  d.field("enemyTemplates", &EnemySpawner::enemyTemplates);
  d.field("minSpawnRadius", &EnemySpawner::minSpawnRadius);
  d.field("maxSpawnRadius", &EnemySpawner::maxSpawnRadius);
});
}  // namespace

void EnemySpawner::onFirstFrame() { SpawnEnemies(); }

void EnemySpawner::SpawnEnemies() {
  if (enemyTemplates.empty()) return;
  Random& random = runtime().random();
  for (int i = 0; i < numberOfEnemies; ++i) {
    const float radius = random.range(minSpawnRadius, maxSpawnRadius);
    const glm::vec3 at = transform().position() + GetRandomPointAroundObject(random, radius);
    // The pick indexes the list, so this relies on the integer range leaving out its upper bound.
    // The empty check above guarantees at least one entry.
    const int pick = random.range(0, static_cast<int>(enemyTemplates.size()));
    runtime().copyTemplate(enemyTemplates[static_cast<size_t>(pick)], at, transform().rotation(), nullptr);
  }
}

}  // namespace outrider
