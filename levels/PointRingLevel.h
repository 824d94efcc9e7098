#pragma once
// A ring along a mission course that notes the bike rode through it. Mission
// levels keep no score, so scoreToAdd is kept as scene data only.

#include "platform/core/Component.h"

namespace outrider {

class GameManagerStandardLevel;

class PointRingLevel : public Component {
 public:
  int scoreToAdd = 200;
  bool passed = false;

  void onFirstFrame() override;
  void onVolumeEnter(Collider& other) override;

 private:
  Ref<GameManagerStandardLevel> gameManager;
};

}  // namespace outrider
