#pragma once
// Creates a fixed number of enemies at its first frame, each from a template
// drawn at random, on a ring round the spawner, facing the spawner's way.

#include <vector>

#include "platform/core/Component.h"
#include "platform/core/TemplateRef.h"

namespace outrider {

class EnemySpawner : public Component {
 public:
  int numberOfEnemies = 3;
  std::vector<TemplateRef> enemyTemplates;  // at least one
  float minSpawnRadius = 2.0f, maxSpawnRadius = 5.0f;  // m

  void onFirstFrame() override;

 private:
  void SpawnEnemies();
};

}  // namespace outrider
