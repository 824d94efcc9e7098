#include "platform/physics/Collider.h"

#include "platform/core/Runtime.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/RigidBody.h"

namespace outrider {

RigidBody* Collider::attachedRigidBody() const { return object().findAbove<RigidBody>(); }

void Collider::onCreate() { runtime().service<PhysicsWorld>().attach(*this); }

void Collider::onDestroy() {
  if (auto* world = runtime().findService<PhysicsWorld>()) world->detach(*this);
}

}  // namespace outrider
