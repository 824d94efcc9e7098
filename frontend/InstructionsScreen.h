#pragma once
// The first level's how-to-play panel: its start button puts it away for good.

#include "platform/core/Component.h"

namespace outrider {

class InstructionsScreen : public Component {
 public:
  void StartButtonClicked();
};

}  // namespace outrider
