/*
 * Each frame turns its object along the offset from the target to itself, and leaves the rotation
 * alone when there is no target.
 */
#include "motorbike/RearLookAt.h"

#include "platform/core/ComponentDefinition.h"
#include "platform/core/SceneObject.h"
#include "platform/math/Math.h"

namespace outrider {

void RearLookAt::onFrame() {
  SceneObject* at = target.get();
  if (!at) return;
  // Both positions are local, each relative to its own parent.
  const glm::vec3 look = transform().localPosition() - at->transform().localPosition() + position;
  transform().setLocalRotation(lookRotation(look, {0, 1, 0}));
}

namespace {
const ComponentRegistration<RearLookAt> rearLookAtRegistration("RearLookAt", [](ComponentDefinition<RearLookAt>& d) {
  d.field("target", &RearLookAt::target);
  d.field("position", &RearLookAt::position);
});
}  // namespace

}  // namespace outrider
