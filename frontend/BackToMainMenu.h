#pragma once
// A back button of the mode's own scenes: it leads to the mode menu
// "GameMode", the menu the player came from, not to the main menu.

#include "platform/core/Component.h"

namespace outrider {

class BackToMainMenu : public Component {
 public:
  void LoadMainMenu();
};

}  // namespace outrider
