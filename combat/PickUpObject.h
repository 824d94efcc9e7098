#pragma once
// A plain collectable: the bike's touch takes it away with a puff of particles.
// It reports nothing; `scoreToAdd` is carried for levels that count them.

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace outrider {

class ParticleEmitter;

class PickUpObject : public Component {
 public:
  int scoreToAdd = 100;
  Ref<ParticleEmitter> collectParticles;
  Ref<SceneObject> objectRenderer;  // the visible model
  Ref<Collider> objectCollider;     // its trigger

  void onVolumeEnter(Collider& other) override;
  void Deactivate();
};

}  // namespace outrider
