#pragma once
// Starts the audio source on its own object at its first frame.

#include "platform/core/Component.h"

namespace outrider {

class SoundManager : public Component {
 public:
  void onFirstFrame() override;
};

}  // namespace outrider
