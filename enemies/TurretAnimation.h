#pragma once
// A turret in the scenery: sets how fast its animation plays.

#include "platform/animation/AnimationStateMachine.h"
#include "platform/core/Component.h"

namespace outrider {

class TurretAnimation : public Component {
 public:
  float animatorSpeed = 1.0f;
  Ref<AnimationStateMachine> anim;

  void onFirstFrame() override {
    if (anim) anim->setPlaybackSpeed(animatorSpeed);
  }
};

}  // namespace outrider
