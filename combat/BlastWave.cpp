/*
 * Pushes the loose bodies around the object's position once for each call of Push. The physics
 * world finds colliders within the radius on the masked layers, each leads to its attached body,
 * and every body that passes the checks gets one explosion impulse. No state is kept between
 * calls.
 */
#include "combat/BlastWave.h"

#include <algorithm>
#include <vector>

#include "platform/core/ComponentDefinition.h"
#include "platform/core/Runtime.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/RigidBody.h"

namespace outrider {

namespace {
const ComponentRegistration<BlastWave> blastWaveRegistration("BlastWave", [](ComponentDefinition<BlastWave>& d) {
  d.field("force", &BlastWave::force);
  d.field("radius", &BlastWave::radius);
  d.field("upwardsModifier", &BlastWave::upwardsModifier);
  d.field("bodyMask", &BlastWave::bodyMask);
  d.operation("Push", &BlastWave::Push);
});
}  // namespace

void BlastWave::Push() {
  const glm::vec3 centre = transform().position();
  auto& physics = runtime().service<PhysicsWorld>();
  // A body with several colliders in reach is pushed once.
  std::vector<RigidBody*> pushed;
  // The mask is a signed field, and its default of -1 becomes all 32 bits set here, so no layer is
  // left out.
  for (Collider* collider : physics.overlapSphere(centre, radius, static_cast<uint32_t>(bodyMask))) {
    RigidBody* body = collider->attachedRigidBody();
    if (!body || body->isKinematic || std::find(pushed.begin(), pushed.end(), body) != pushed.end()) continue;
    pushed.push_back(body);
    body->addExplosionForce(force, centre, radius, upwardsModifier, ForceMode::Impulse);
  }
}

}  // namespace outrider
