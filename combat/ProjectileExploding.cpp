/*
 * Launch gives the missile a random speed and queues a silent end, and the first contact makes it
 * explode instead. Both the sweep in the physics step and a volume report lead to explode, which
 * searches a sphere for enemies, damages them, plays the effects and hides the object. The two
 * pools handed to Launch are kept until then: one for the blast, one for the sparks on each enemy
 * collider struck.
 */
#include "combat/ProjectileExploding.h"

#include "combat/IDamageable.h"
#include "combat/ImpactEffect.h"
#include "combat/ImpactExplosionEffect.h"
#include "combat/PooledEffect.h"
#include "combat/ProjectileSweep.h"
#include "combat/RandomInSphere.h"
#include "platform/core/ComponentDefinition.h"
#include "platform/core/Runtime.h"
#include "platform/physics/Collider.h"
#include "platform/physics/RigidBody.h"

namespace outrider {

namespace {
const ComponentRegistration<ProjectileExploding> projectileExplodingRegistration(
    "ProjectileExploding", [](ComponentDefinition<ProjectileExploding>& d) {
      d.field("minSpeed", &ProjectileExploding::minSpeed);
      d.field("maxSpeed", &ProjectileExploding::maxSpeed);
      d.field("damage", &ProjectileExploding::damage);
      d.field("explosionRadius", &ProjectileExploding::explosionRadius);
      d.field("enemyMask", &ProjectileExploding::enemyMask);
      d.field("impactObjectPool", &ProjectileExploding::impactObjectPool);
      d.field("hitParticlesObjectPool", &ProjectileExploding::hitParticlesObjectPool);
      d.operation("Deactivate", &ProjectileExploding::Deactivate);
    });
}  // namespace

void ProjectileExploding::Launch(ObjectPool* impactPool, ObjectPool* hitParticlesPool,
                                 const glm::vec3& playerVelocity) {
  if (RigidBody* body = object().find<RigidBody>()) {
    const float launchSpeed = runtime().random().range(minSpeed, maxSpeed);
    body->setVelocity(transform().forward() * launchSpeed + glm::vec3(playerVelocity.x, 0.0f, playerVelocity.z));
    // Adds a slow turn about the missile's own right axis; the velocity set above is not changed
    // by it.
    body->setAngularVelocity(transform().right() * 0.4f);
  }
  impactObjectPool = impactPool;
  hitParticlesObjectPool = hitParticlesPool;
  callLater("Deactivate", 3.5f);
}

void ProjectileExploding::Deactivate() { object().setShown(false); }

void ProjectileExploding::onPhysicsStep() {
  RigidBody* body = object().find<RigidBody>();
  if (!body) return;
  if (auto ahead = sweepNextStep(object(), *body)) {
    body->setPosition(ahead->point);
    // The collider found by the sweep is not passed on: a direct hit earns no extra damage, and
    // victims come from the sphere search alone.
    explode();
  }
}

void ProjectileExploding::onVolumeEnter(Collider&) { explode(); }

void ProjectileExploding::explode() {
  const glm::vec3 centre = transform().position();
  // The mask is a signed field, so its default of -1 converts to 32 set bits and the search covers
  // every layer.
  auto& physics = runtime().service<PhysicsWorld>();
  // Counts colliders, not enemies: one enemy object with two colliders in reach adds 2 and, at
  // damage 25, loses 50.
  int struck = 0;
  // No fall-off and no cover: every enemy collider in reach takes the full damage.
  for (Collider* collider : physics.overlapSphere(centre, explosionRadius, static_cast<uint32_t>(enemyMask))) {
    SceneObject& hit = collider->object();
    if (!hit.hasTag("Enemy")) continue;
    ++struck;
    playPooledEffect<ImpactEffect>(hitParticlesObjectPool.get(),
                                   hit.transform().position() + randomPointInSphere(runtime().random(), 0.75f));
    if (auto* target = hit.find<IDamageable>()) target->TakeDamage(damage);
  }
  if (runtime().events().active())
    runtime().events().log("combat.blast", {{"position", {centre.x, centre.y, centre.z}}, {"enemyColliders", struck}});
  // The timed Deactivate must not outlive this flight, or it could hide the missile after its next
  // launch.
  cancelAllCalls();
  playPooledEffect<ImpactExplosionEffect>(impactObjectPool.get(), centre, transform().rotation());
  object().setShown(false);
}

}  // namespace outrider
