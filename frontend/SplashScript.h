#pragma once
// The splash: shows for four seconds of game time, then the main menu.

#include "platform/core/Component.h"

namespace outrider {

class SplashScript : public Component {
 public:
  static constexpr float kShowSeconds = 4.0f;

  void onFirstFrame() override;
  void LoadGame();
};

}  // namespace outrider
