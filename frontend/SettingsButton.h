#pragma once
// A button that opens the settings panel over its screen: put beside a Button
// on the main menu, the pause panels and the resume panel, so every one of
// them opens the same panel without knowing where it lives.

#include "platform/core/Component.h"

namespace outrider {

class SettingsButton : public Component {
 public:
  void onCreate() override;
  void onDestroy() override;

  void OpenSettings();

 private:
  int clickHandle_ = 0;
};

}  // namespace outrider
