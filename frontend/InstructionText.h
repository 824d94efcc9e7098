#pragma once
// A hint line that goes away by itself after a few seconds.

#include "platform/core/Component.h"

namespace outrider {

class InstructionText : public Component {
 public:
  void onFirstFrame() override;

  void Deactivate();
};

}  // namespace outrider
