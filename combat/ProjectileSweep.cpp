#include "combat/ProjectileSweep.h"

#include "platform/core/Runtime.h"
#include "platform/physics/RigidBody.h"

namespace outrider {

namespace {
uint32_t layersMetBy(const PhysicsWorld& physics, int layer) {
  uint32_t mask = 0;
  for (int other = 0; other < 32; ++other)
    if (physics.layersCollide(layer, other)) mask |= 1u << other;
  return mask;
}
}  // namespace

std::optional<RayHit> sweepNextStep(SceneObject& projectile, RigidBody& body) {
  Runtime& runtime = projectile.runtime();
  const glm::vec3 velocity = body.velocity();
  const float travel = glm::length(velocity) * runtime.time().fixedStep;
  if (travel < 1e-4f) return std::nullopt;
  auto& physics = runtime.service<PhysicsWorld>();
  // Trigger volumes are left to the step's own trigger reports; the shot's own
  // collider is a trigger too, so it never meets itself.
  // The object, not the body: a shot just placed by its launcher reaches the
  // simulation only in this step.
  return physics.raycast(projectile.transform().position(), velocity / glm::length(velocity), travel,
                         layersMetBy(physics, projectile.layer()), false);
}

}  // namespace outrider
