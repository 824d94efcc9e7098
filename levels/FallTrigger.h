#pragma once
// A volume below or beside the course: a bike that falls in loses energy and
// is put back at the level's start (unless the fall took its last energy).

#include "platform/core/Component.h"

namespace outrider {

class EnergyManager;
class IGameManager;

class FallTrigger : public Component {
 public:
  float amountOfEnergyToLose = 25.0f;

  void onFirstFrame() override;
  void onVolumeEnter(Collider& other) override;

 private:
  Ref<EnergyManager> energyManager;
  Ref<IGameManager> gameManager;
};

}  // namespace outrider
