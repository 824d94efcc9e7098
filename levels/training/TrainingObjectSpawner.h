#pragma once
// Puts a random number of practice targets on rings round itself when the
// training area loads, before any first frame, so the manager's counter reads
// the final count.

#include <vector>

#include "platform/core/Component.h"
#include "platform/core/TemplateRef.h"

namespace outrider {

class TrainingObjectSpawner : public Component {
 public:
  int minNumberOfObjects = 10;  // included
  int maxNumberOfObjects = 15;  // excluded
  std::vector<TemplateRef> trainingObjectTemplates;  // each carries TargetTrainingObject
  float minSpawnRadius = 3.0f;   // m
  float maxSpawnRadius = 10.0f;  // m
  int numberOfTrainingObjects = 7;  // how many were created

  void onCreate() override;

 private:
  void SpawnTrainingObjects();
};

}  // namespace outrider
