#pragma once
// A gate along a mission course that notes the bike went through. It does
// not move the respawn point: a fall always returns to the level's start.

#include "platform/core/Component.h"

namespace outrider {

class GameManagerStandardLevel;

class RespawnCheckpoint : public Component {
 public:
  bool passed = false;

  void onFirstFrame() override;
  void onVolumeEnter(Collider& other) override;

 private:
  Ref<GameManagerStandardLevel> gameManager;
};

}  // namespace outrider
