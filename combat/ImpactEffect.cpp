/*
 * Restarts the particles on request, then hides its own object through a delayed call to a
 * registered operation, which is what frees the object for its pool.
 */
#include "combat/ImpactEffect.h"

#include "platform/core/ComponentDefinition.h"
#include "platform/render/ParticleEmitter.h"

namespace outrider {

namespace {
const ComponentRegistration<ImpactEffect> impactEffectRegistration("ImpactEffect", [](ComponentDefinition<ImpactEffect>& d) {
  d.field("impactParticles", &ImpactEffect::impactParticles);
  d.operation("PlayAndDeactivateAfterTime", &ImpactEffect::PlayAndDeactivateAfterTime);
  d.operation("Deactivate", &ImpactEffect::Deactivate);
});
}  // namespace

void ImpactEffect::PlayAndDeactivateAfterTime() {
  if (ParticleEmitter* particles = impactParticles.get()) {
    particles->stop();
    particles->play();
  }
  // The string names the operation registered above, so the two have to change together.
  callLater("Deactivate", 1.2f);
}

void ImpactEffect::Deactivate() { object().setShown(false); }

}  // namespace outrider
