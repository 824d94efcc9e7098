/*
 * Plays one explosion from start to end: particles, a randomly chosen bang, the push of a
 * BlastWave if the object carries one, and a delayed hide that makes the object free for its pool
 * again. Each part is optional and its absence does not stop the others.
 */
#include "combat/ImpactExplosionEffect.h"

#include "combat/BlastWave.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/ComponentDefinition.h"
#include "platform/core/Runtime.h"
#include "platform/render/ParticleEmitter.h"

namespace outrider {

namespace {
const ComponentRegistration<ImpactExplosionEffect> impactExplosionEffectRegistration(
    "ImpactExplosionEffect", [](ComponentDefinition<ImpactExplosionEffect>& d) {
      d.field("impactParticles", &ImpactExplosionEffect::impactParticles);
      d.field("explosionSound", &ImpactExplosionEffect::explosionSound);
      d.field("explosionClips", &ImpactExplosionEffect::explosionClips);
      d.operation("PlayAndDeactivateAfterTime", &ImpactExplosionEffect::PlayAndDeactivateAfterTime);
      d.operation("Deactivate", &ImpactExplosionEffect::Deactivate);
    });
}  // namespace

void ImpactExplosionEffect::PlayAndDeactivateAfterTime() {
  if (ParticleEmitter* particles = impactParticles.get()) {
    particles->stop();
    particles->play();
  }
  if (AudioSource* sound = explosionSound.get()) {
    if (!explosionClips.empty()) {
      // The result indexes the list directly, so the upper bound is exclusive: 3 clips give 0, 1
      // or 2. With no clips the source plays whatever clip it already has.
      const int index = runtime().random().range(0, static_cast<int>(explosionClips.size()));
      sound->setClip(explosionClips[static_cast<size_t>(index)]);
    }
    sound->play();
  }
  if (BlastWave* wave = object().find<BlastWave>()) wave->Push();
  callLater("Deactivate", 3.0f);
}

void ImpactExplosionEffect::Deactivate() { object().setShown(false); }

}  // namespace outrider
