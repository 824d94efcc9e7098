#pragma once
// The first level's how-to-play panel. The level waits under it, as under its
// pause panel; its start button puts it away for good and the level begins.

#include "platform/core/Component.h"

namespace outrider {

class InstructionsScreen : public Component {
 public:
  void onFirstFrame() override;
  void StartButtonClicked();

 private:
  bool holdingLevel_ = false;
};

}  // namespace outrider
