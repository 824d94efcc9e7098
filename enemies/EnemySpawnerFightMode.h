#pragma once
// Creates the arena's enemies, as many as chosen in the fight-mode menu, on
// rings round spawn points drawn at random. It works on creation, so the count
// is final before the arena manager reads it at its first frame.

#include <vector>

#include "platform/core/Component.h"
#include "platform/core/TemplateRef.h"

namespace outrider {

class EnemySpawnerFightMode : public Component {
 public:
  std::vector<TemplateRef> enemyTemplates;  // at least one
  float minSpawnRadius = 3.0f, maxSpawnRadius = 10.0f;  // m
  std::vector<Ref<SceneObject>> spawnPoints;  // at least one
  int numberOfEnemyObjects = 8;  // how many were created

  void onCreate() override;

 private:
  void SpawnEnemies();
};

}  // namespace outrider
