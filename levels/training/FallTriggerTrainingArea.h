#pragma once
// The volume that catches a bike falling off the training ground: it is put
// back at the start, at no cost. Once the level is complete it does nothing.

#include "platform/core/Component.h"

namespace outrider {

class GameManagerTrainingArea;

class FallTriggerTrainingArea : public Component {
 public:
  Ref<GameManagerTrainingArea> gameManager;

  void onFirstFrame() override;
  void onVolumeEnter(Collider& other) override;
};

}  // namespace outrider
