#pragma once
// A power-up on the track: the bike's first touch tells the level manager
// ("PlayerCollectedPowerUp") and the power-up is gone at once.

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace outrider {

class PowerUp : public Component {
 public:
  Ref<SceneObject> gameManager;  // the "GameController" object
  bool collected = false;

  void onFirstFrame() override;
  void onVolumeEnter(Collider& other) override;
};

}  // namespace outrider
