/*
 * Cycles a target between standing and broken. TakeDamage drains health and, once it is spent,
 * hides the model, disables the colliders, reports the defeat and queues Rebuild, which reverses
 * the change.
 */
#include "combat/RangeTarget.h"

#include "combat/WeaponRangeManager.h"
#include "platform/core/ComponentDefinition.h"
#include "platform/core/Runtime.h"
#include "platform/physics/Collider.h"
#include "platform/render/ParticleEmitter.h"

namespace outrider {

namespace {
const ComponentRegistration<RangeTarget> rangeTargetRegistration("RangeTarget", [](ComponentDefinition<RangeTarget>& d) {
  d.field("health", &RangeTarget::health);
  d.field("maxHealth", &RangeTarget::maxHealth);
  d.field("model", &RangeTarget::model);
  d.field("breakParticles", &RangeTarget::breakParticles);
  d.field("rebuildTime", &RangeTarget::rebuildTime);
  d.field("broken", &RangeTarget::broken);
  d.operation("Rebuild", &RangeTarget::Rebuild);
});
}  // namespace

// Replaces any health value set in the scene, so maxHealth alone decides the starting strength.
void RangeTarget::onCreate() { health = maxHealth; }

void RangeTarget::TakeDamage(std::int32_t amount) {
  // Keeps each break to one defeat report and one queued Rebuild, even if more damage arrives
  // while broken.
  if (broken) return;
  health -= amount;
  if (runtime().events().active())
    runtime().events().log("range.damage", {{"target", object().path()}, {"amount", amount}, {"health", health}});
  // Health may end below zero: from 60, hits of 25 leave 35, 10 and -15, and the third breaks the
  // target.
  if (health > 0) return;
  broken = true;
  setSolid(false);
  if (ParticleEmitter* debris = breakParticles.get()) debris->play();
  if (auto* range = runtime().findComponent<WeaponRangeManager>()) range->RegisterEnemyDefeat();
  if (rebuildTime > 0.0f) callLater("Rebuild", rebuildTime);
}

void RangeTarget::Rebuild() {
  broken = false;
  health = maxHealth;
  setSolid(true);
}

void RangeTarget::setSolid(bool solid) {
  if (SceneObject* shown = model.get()) shown->setShown(solid);
  for (Collider* collider : object().findAll<Collider>()) collider->setEnabled(solid);
}

}  // namespace outrider
