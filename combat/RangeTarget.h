#pragma once
// A target of the weapon range: takes the player's damage and breaks into
// debris when spent. It stands again after a while, so every weapon can be
// tried for as long as one likes.

#include "combat/IDamageable.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace outrider {

class ParticleEmitter;

class RangeTarget : public Component, public IDamageable {
 public:
  int health = 60;
  int maxHealth = 60;
  Ref<SceneObject> model;                 // hidden while broken
  Ref<ParticleEmitter> breakParticles;    // the debris burst
  float rebuildTime = 4.0f;               // seconds broken; 0 stays broken
  bool broken = false;

  void onCreate() override;
  void TakeDamage(std::int32_t amount) override;
  void Rebuild();

 private:
  void setSolid(bool solid);
};

}  // namespace outrider
