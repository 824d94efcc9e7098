#pragma once
// The panel over a ride the player left (see AwayPause): its button resumes.

#include "platform/core/Component.h"

namespace outrider {

class ResumePanel : public Component {
 public:
  void Resume();
};

}  // namespace outrider
