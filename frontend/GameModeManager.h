#pragma once
// Mode menu buttons for the point runs and the transport mode.

#include "platform/core/Component.h"

namespace outrider {

class GameModeManager : public Component {
 public:
  Ref<SceneObject> loadingScreen;

  void PlayStandardMode();
  void PlayIslandsMode();
  void PlayTransportMode();
  void BackToMainMenu();

 private:
  void showLoadingAndLoad(const char* scene);
};

}  // namespace outrider
