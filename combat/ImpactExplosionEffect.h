#pragma once
// A missile's pooled explosion: fireball, smoke and debris, one of a few bangs
// at random, and the push on loose bodies when the effect carries a BlastWave.
// Shown by the missile, it hides itself 3 s later.

#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace outrider {

class AudioSource;
class ParticleEmitter;

class ImpactExplosionEffect : public Component {
 public:
  Ref<ParticleEmitter> impactParticles;
  Ref<AudioSource> explosionSound;
  std::vector<std::string> explosionClips;

  void PlayAndDeactivateAfterTime();
  void Deactivate();
};

}  // namespace outrider
