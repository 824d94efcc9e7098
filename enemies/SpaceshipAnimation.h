#pragma once
// A spaceship in the scenery: whenever its own animation calls DelayAnimation,
// it hangs still for a random 2 to 8 s of game time, then flies on.

#include "platform/animation/AnimationStateMachine.h"
#include "platform/core/Component.h"

namespace outrider {

class SpaceshipAnimation : public Component {
 public:
  float minAnimResumeTime = 2.0f;
  float maxAnimResumeTime = 8.0f;
  Ref<AnimationStateMachine> anim;

  void onFirstFrame() override;

  // Called again while frozen, it schedules a second resume; the first to come wins.
  void DelayAnimation();
  void ResumeAnimation();
};

}  // namespace outrider
