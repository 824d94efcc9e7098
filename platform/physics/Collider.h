#pragma once
// Base of the shapes an object collides with or senses with. The component's
// enable flag is the collider's: a disabled collider (or one on an inactive
// object) touches nothing, answers no query and reports no trigger.

#include <glm/glm.hpp>

#include "platform/core/Component.h"
#include "platform/physics/PhysicsTypes.h"

namespace outrider {

namespace physics {
class Shape;
}
class RigidBody;

class Collider : public Component {
 public:
  // A trigger volume: it reports what enters and stays in it and pushes nothing.
  bool isTrigger = false;

  // The rigid body this collider moves with: the nearest one on its object or a
  // parent; null for static scenery.
  RigidBody* attachedRigidBody() const;

  // The shape in the physics world's units: this collider's fields with its
  // object's scale applied.
  virtual ShapeGeometry geometry(const glm::vec3& scale) const = 0;
  // Whether geometry(scale) would give `built` again (a shape made from this
  // collider before). The primitives answer without building a new one.
  virtual bool wouldBuild(const ShapeGeometry& built, const glm::vec3& scale) const;

  void onCreate() override;
  void onDestroy() override;

  physics::Shape* simShape() const { return shape_; }

 private:
  friend class PhysicsWorld;
  physics::Shape* shape_ = nullptr;
};

}  // namespace outrider
