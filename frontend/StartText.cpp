/*
 * Runs on two delayed calls queued together at the first frame: the animation starts at 0.4
 * seconds and the object is hidden at 2.0, which leaves 1.6 seconds for the movement.
 */
#include "frontend/StartText.h"

#include "platform/animation/AnimationStateMachine.h"
#include "platform/core/ComponentDefinition.h"
#include "platform/core/SceneObject.h"

namespace outrider {

namespace {
const ComponentRegistration<StartText> startTextRegistration("StartText", [](auto& d) {
  d.field("anim", &StartText::anim);
  d.operation("PlayAnimation", &StartText::PlayAnimation);
  d.operation("Deactivate", &StartText::Deactivate);
});
}  // namespace

void StartText::onFirstFrame() {
  callLater("PlayAnimation", 0.4f);
  callLater("Deactivate", 2.0f);
}

void StartText::PlayAnimation() {
  // Without an animator the line still goes on time, only unanimated.
  if (anim) anim->play("StartTextScaleUpDown", 0, 0.0f);
}

void StartText::Deactivate() { object().setShown(false); }

}  // namespace outrider
