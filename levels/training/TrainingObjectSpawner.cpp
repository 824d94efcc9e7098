#include "levels/training/TrainingObjectSpawner.h"

#include "enemies/EnemyMoves.h"
#include "platform/core/ComponentDefinition.h"
#include "platform/core/Runtime.h"

namespace outrider {

namespace {
using Spawner = TrainingObjectSpawner;
const ComponentRegistration<Spawner> trainingObjectSpawnerRegistration("TrainingObjectSpawner", [](ComponentDefinition<Spawner>& d) {
  d.field("minNumberOfObjects", &Spawner::minNumberOfObjects);
  d.field("maxNumberOfObjects", &Spawner::maxNumberOfObjects);
  d.field("trainingObjectTemplates", &Spawner::trainingObjectTemplates);
  d.field("minSpawnRadius", &Spawner::minSpawnRadius);
  d.field("maxSpawnRadius", &Spawner::maxSpawnRadius);
  d.field("numberOfTrainingObjects", &Spawner::numberOfTrainingObjects);
});
}  // namespace

void Spawner::onCreate() { SpawnTrainingObjects(); }

// Spots are not checked: targets may overlap, and one off the mesh walks to its edge.
void Spawner::SpawnTrainingObjects() {
  Random& random = runtime().random();
  numberOfTrainingObjects = random.range(minNumberOfObjects, maxNumberOfObjects);
  // Nothing to copy means nothing to count: a counter of targets that never
  // appear could never reach zero.
  if (trainingObjectTemplates.empty()) numberOfTrainingObjects = 0;
  const Transform& centre = transform();
  for (int i = 0; i < numberOfTrainingObjects; ++i) {
    const float radius = random.range(minSpawnRadius, maxSpawnRadius);
    const glm::vec3 at = centre.position() + GetRandomPointAroundObject(random, radius);
    const int pick = random.range(0, static_cast<int>(trainingObjectTemplates.size()));
    runtime().copyTemplate(trainingObjectTemplates[static_cast<size_t>(pick)], at, centre.rotation(), nullptr);
  }
}

}  // namespace outrider
