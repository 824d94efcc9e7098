/*
 * Small geometry helpers that keep no state of their own: one returns an offset, the others change
 * the transform or capsule they are given. Angles run from +z towards +x.
 */
#include "enemies/EnemyMoves.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/quaternion.hpp>

#include "platform/core/Random.h"
#include "platform/core/Transform.h"
#include "platform/physics/ShapeColliders.h"

namespace outrider {

glm::vec3 GetRandomPointAroundObject(Random& random, float radius) {
  const float angle = random.range(0.0f, 6.2831855f);
  return {std::sin(angle) * radius, 0.0f, std::cos(angle) * radius};
}

void turnTowardsFlat(Transform& transform, const glm::vec3& target, float fraction) {
  const glm::vec3 to = target - transform.position();
  // Straight above or below: no yaw to turn to.
  if (to.x * to.x + to.z * to.z < 1e-8f) return;
  // With x first, atan2 measures yaw from +z: a target offset of (1, 0, 0) gives a quarter turn.
  const glm::quat facing = glm::angleAxis(std::atan2(to.x, to.z), glm::vec3(0, 1, 0));
  // Clamping stops a long frame from turning past the target: 0.3 s at rate 5 gives 1.5, used as
  // 1.
  transform.setRotation(glm::slerp(transform.rotation(), facing, std::clamp(fraction, 0.0f, 1.0f)));
}

void faceAlongView(Transform& canvas, const Transform& camera) {
  const glm::vec3 cameraForward = camera.rotation() * glm::vec3(0, 0, 1);
  canvas.lookAt(canvas.position() - cameraForward, glm::vec3(0, 1, 0));
}

void layCapsuleDown(CapsuleCollider* capsule, const glm::vec3& centre) {
  if (!capsule) return;
  capsule->axis = CapsuleAxis::Z;
  capsule->centre = centre;
}

}  // namespace outrider
