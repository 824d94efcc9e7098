/*
 * Flies one pooled shot: Launch sets the velocity and starts a timer, and the first touch or the
 * timer hides the object. The energy manager is looked up once on creation and kept through later
 * launches.
 */
#include "enemies/ProjectileEnemy.h"

#include "platform/core/ComponentDefinition.h"
#include "platform/core/Runtime.h"
#include "platform/physics/Collider.h"
#include "platform/physics/RigidBody.h"

namespace outrider {

namespace {
const ComponentRegistration<ProjectileEnemy> projectileEnemyRegistration(
    "ProjectileEnemy", [](ComponentDefinition<ProjectileEnemy>& d) {
      d.field("speed", &ProjectileEnemy::speed);
      d.field("damage", &ProjectileEnemy::damage);
      d.field("playerEnergyManager", &ProjectileEnemy::playerEnergyManager);
      // Launch schedules this operation by its name, so the two strings must match.
      d.operation("Deactivate", &ProjectileEnemy::Deactivate);
    });
}  // namespace

void ProjectileEnemy::onCreate() {
  SceneObject* controller = runtime().findByTag("GameController");
  playerEnergyManager = controller ? controller->find<EnergyManager>() : nullptr;
}

// Expects a unit direction, since its length multiplies the speed: a vector of length 2 would fly
// at 10 m/s instead of 5.
void ProjectileEnemy::Launch(const glm::vec3& velDirection) {
  if (auto* body = object().find<RigidBody>()) body->setVelocity(velDirection * speed);
  callLater("Deactivate", 2.5f);
}

void ProjectileEnemy::onVolumeEnter(Collider& other) {
  if (other.object().hasTag("Motor") && playerEnergyManager) playerEnergyManager->LoseEnergy(damage);
  // Whatever it touched, it is spent.
  cancelAllCalls();
  // With the timer cancelled first, a call left from this flight cannot hide the shot after the
  // pool has launched it again.
  Deactivate();
}

void ProjectileEnemy::Deactivate() { object().setShown(false); }

}  // namespace outrider
