/*
 * Launch sets the shot's velocity and queues its timed end; a contact can end it sooner. Contacts
 * arrive from the sweep in the physics step or from a volume report, and both go through hit,
 * which deals damage, plays the effect and hides the object.
 */
#include "combat/Projectile.h"

#include "combat/IDamageable.h"
#include "combat/ImpactEffect.h"
#include "combat/PooledEffect.h"
#include "combat/ProjectileSweep.h"
#include "platform/core/ComponentDefinition.h"
#include "platform/core/Runtime.h"
#include "platform/physics/Collider.h"
#include "platform/physics/RigidBody.h"

namespace outrider {

namespace {
const ComponentRegistration<Projectile> projectileRegistration("Projectile", [](ComponentDefinition<Projectile>& d) {
  d.field("speed", &Projectile::speed);
  d.field("damage", &Projectile::damage);
  d.field("deactivateTime", &Projectile::deactivateTime);
  d.field("impactObjectPool", &Projectile::impactObjectPool);
  d.operation("Deactivate", &Projectile::Deactivate);
});
}  // namespace

void Projectile::Launch(ObjectPool* impactPool, const glm::vec3& playerVelocity) {
  // With forward (0, 0, 1), speed 25 and a bike velocity of (0, 3, 20), the shot leaves at (0, 0,
  // 45): the bike's vertical motion is dropped.
  if (RigidBody* body = object().find<RigidBody>())
    body->setVelocity(transform().forward() * speed + glm::vec3(playerVelocity.x, 0.0f, playerVelocity.z));
  impactObjectPool = impactPool;
  callLater("Deactivate", deactivateTime);
}

void Projectile::Deactivate() { object().setShown(false); }

void Projectile::onPhysicsStep() {
  RigidBody* body = object().find<RigidBody>();
  if (!body) return;
  if (auto ahead = sweepNextStep(object(), *body)) {
    body->setPosition(ahead->point);
    hit(*ahead->collider);
  }
}

void Projectile::onVolumeEnter(Collider& other) { hit(other); }

void Projectile::hit(Collider& other) {
  if (other.object().hasTag("Enemy"))
    if (auto* target = other.object().find<IDamageable>()) target->TakeDamage(damage);
  // Without this, the Deactivate queued at launch could cut short a later flight of the same
  // pooled object.
  cancelAllCalls();
  playPooledEffect<ImpactEffect>(impactObjectPool.get(), transform().position(), transform().rotation());
  object().setShown(false);
}

}  // namespace outrider
