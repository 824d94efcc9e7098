/*
 * Shows, hides and aims an arrow at a chosen target. SetTarget and DisableTargetArrow change the
 * flag and the visibility together, and the per-frame step does its work only with the flag set
 * and both the bike and the target present.
 */
#include "levels/transport/TargetArrow.h"

#include "platform/core/ComponentDefinition.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Transform.h"

namespace outrider {

namespace {
const ComponentRegistration<TargetArrow> targetArrowRegistration("TargetArrow", [](auto& d) {
  d.field("arrowOffset", &TargetArrow::arrowOffset);
  d.field("bikeTransform", &TargetArrow::bikeTransform);
  d.field("target", &TargetArrow::target);
  d.field("hasTarget", &TargetArrow::hasTarget);
  d.operation("SetTarget", &TargetArrow::SetTarget);
  d.operation("DisableTargetArrow", &TargetArrow::DisableTargetArrow);
});
}  // namespace

void TargetArrow::SetTarget(SceneObject* newTarget) {
  target = newTarget;
  hasTarget = true;
  object().setShown(true);
}

void TargetArrow::DisableTargetArrow() {
  // The old target reference stays; clearing the flag is enough to stop the aiming.
  hasTarget = false;
  object().setShown(false);
}

void TargetArrow::onFrame() {
  if (!hasTarget || !bikeTransform || !target) return;
  transform().setPosition(bikeTransform->transform().position() + arrowOffset);
  // Aimed after the move, so the direction starts from the arrow's new position.
  transform().lookAt(target->transform().position());
}

}  // namespace outrider
