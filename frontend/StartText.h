#pragma once
// The "start" line at the beginning of a level: it pops once, then goes.

#include "platform/core/Component.h"

namespace outrider {

class AnimationStateMachine;

class StartText : public Component {
 public:
  Ref<AnimationStateMachine> anim;

  void onFirstFrame() override;

  void PlayAnimation();
  void Deactivate();
};

}  // namespace outrider
