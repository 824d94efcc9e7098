#pragma once
// Fast shots look ahead each physics step: a ray along the coming step's
// travel, against what their layer collides with, finds a thin wall or an
// enemy that the step would otherwise carry them through.

#include <optional>

#include "platform/physics/PhysicsWorld.h"

namespace outrider {

class RigidBody;
class SceneObject;

// The first solid collider the body would meet in the next physics step.
std::optional<RayHit> sweepNextStep(SceneObject& projectile, RigidBody& body);

}  // namespace outrider
