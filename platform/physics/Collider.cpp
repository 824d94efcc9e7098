/*
 * Ties a collider's lifetime to the simulated shape the physics world keeps for it, and tells that
 * world whether the shape still matches the collider's fields.
 */
#include "platform/physics/Collider.h"

#include "platform/core/Runtime.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/RigidBody.h"

namespace outrider {

RigidBody* Collider::attachedRigidBody() const { return object().findAbove<RigidBody>(); }

bool Collider::wouldBuild(const ShapeGeometry& built, const glm::vec3& scale) const {
  // Mesh and grid are compared by pointer, so new contents show only through a new pointer.
  const ShapeGeometry g = geometry(scale);
  return g.kind == built.kind && g.center == built.center && g.size == built.size && g.radius == built.radius &&
         g.height == built.height && g.axis == built.axis && g.scale == built.scale && g.mesh == built.mesh &&
         g.grid == built.grid;
}

void Collider::onCreate() { runtime().service<PhysicsWorld>().attach(*this); }

void Collider::onDestroy() {
  if (auto* world = runtime().findService<PhysicsWorld>()) world->detach(*this);
}

}  // namespace outrider
