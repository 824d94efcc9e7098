#pragma once
// The sea around the islands: a trigger volume at the water line. When the
// bike drops into it the islands run ends (there is no respawn in this mode),
// with a splash where it went in.

#include "platform/core/Component.h"

namespace outrider {

class GameManagerIslands;
class ParticleEmitter;

class IslandsWater : public Component {
 public:
  Ref<ParticleEmitter> splash;  // moved to where the bike went in and played; may be absent

  void onCreate() override;
  void onVolumeEnter(Collider& other) override;

 private:
  Ref<GameManagerIslands> gameManager;
};

}  // namespace outrider
