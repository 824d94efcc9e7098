/*
 * Fills a fixed ring with copies of one effect, parented to this object, and plays the next one at
 * a random nearby spot for each hit. The ring is built at the first frame; a call before that
 * finds it empty and does nothing.
 */
#include "combat/PlayerHitParticles.h"

#include "combat/RandomInSphere.h"
#include "platform/core/ComponentDefinition.h"
#include "platform/core/Runtime.h"
#include "platform/render/ParticleEmitter.h"

namespace outrider {

namespace {
const ComponentRegistration<PlayerHitParticles> playerHitParticlesRegistration(
    "PlayerHitParticles", [](ComponentDefinition<PlayerHitParticles>& d) {
      d.field("hitParticle", &PlayerHitParticles::hitParticle);
      d.field("maxHitParticles", &PlayerHitParticles::maxHitParticles);
      d.field("hitParticles", &PlayerHitParticles::hitParticles);
      d.field("currentHitParticle", &PlayerHitParticles::currentHitParticle);
      d.operation("PlayHitParticles", &PlayerHitParticles::PlayHitParticles);
    });
}  // namespace

void PlayerHitParticles::onFirstFrame() {
  // A negative count becomes an empty ring. Without a template the slots exist but stay null.
  hitParticles.assign(maxHitParticles > 0 ? maxHitParticles : 0, nullptr);
  if (!hitParticle) return;
  for (Ref<SceneObject>& slot : hitParticles) {
    slot = runtime().copyTemplate(hitParticle, transform().position(), glm::quat(1, 0, 0, 0), &object());
    if (slot) slot->transform().setLocalPosition(glm::vec3(0.0f));
  }
}

void PlayerHitParticles::PlayHitParticles() {
  // Also keeps the remainder at the end from dividing by zero.
  if (hitParticles.empty()) return;
  // The index is a registered field and may come in out of range for the ring, so it is brought
  // back to 0 before use.
  if (currentHitParticle < 0 || currentHitParticle >= static_cast<int>(hitParticles.size())) currentHitParticle = 0;
  if (SceneObject* effect = hitParticles[currentHitParticle].get()) {
    effect->transform().setPosition(transform().position() + randomPointInSphere(runtime().random(), 0.75f));
    if (auto* particles = effect->findBelow<ParticleEmitter>(true)) particles->play();
  }
  // Moves on even past an empty slot; with 3 slots the order is 0, 1, 2, 0.
  currentHitParticle = (currentHitParticle + 1) % static_cast<int>(hitParticles.size());
}

}  // namespace outrider
