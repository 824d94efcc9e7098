#pragma once
// A short pooled particle effect where a shot lands: sparks on an enemy, dust
// and chips on a wall. Shown by its user, it hides itself 1.2 s later.

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace outrider {

class ParticleEmitter;

class ImpactEffect : public Component {
 public:
  Ref<ParticleEmitter> impactParticles;

  // Restarts the particles (those already out live on) and hides the effect
  // 1.2 s later; taken again meanwhile, it gets a second hide of its own.
  void PlayAndDeactivateAfterTime();
  void Deactivate();
};

}  // namespace outrider
