/*
 * Stops an animation by setting its playback speed to 0 and schedules the return to speed 1 by
 * name. The state machine is looked up from the component's own object in the first frame, which
 * overwrites whatever the field held before.
 */
#include "enemies/SpaceshipAnimation.h"

#include "platform/core/ComponentDefinition.h"
#include "platform/core/Runtime.h"

namespace outrider {

namespace {
const ComponentRegistration<SpaceshipAnimation> spaceshipAnimationRegistration(
    "SpaceshipAnimation", [](ComponentDefinition<SpaceshipAnimation>& d) {
      d.field("minAnimResumeTime", &SpaceshipAnimation::minAnimResumeTime);
      d.field("maxAnimResumeTime", &SpaceshipAnimation::maxAnimResumeTime);
      d.field("anim", &SpaceshipAnimation::anim);
      d.operation("DelayAnimation", &SpaceshipAnimation::DelayAnimation);
      d.operation("ResumeAnimation", &SpaceshipAnimation::ResumeAnimation);
    });
}  // namespace

void SpaceshipAnimation::onFirstFrame() { anim = object().find<AnimationStateMachine>(); }

void SpaceshipAnimation::DelayAnimation() {
  if (anim) anim->setPlaybackSpeed(0.0f);
  // The name must stay equal to the operation registered above. The wait is scheduled even without
  // a state machine; the resume then does nothing.
  callLater("ResumeAnimation", runtime().random().range(minAnimResumeTime, maxAnimResumeTime));
}

void SpaceshipAnimation::ResumeAnimation() {
  if (anim) anim->setPlaybackSpeed(1.0f);
}

}  // namespace outrider
