#pragma once
// Mode menu buttons for the missions, the training area and the fight arena
// (the point runs and transport are GameModeManager's).

#include "platform/core/Component.h"

namespace outrider {

class GameModeController : public Component {
 public:
  Ref<SceneObject> loadingScreen;
  Ref<SceneObject> mainMenuGameMusic;

  void onFirstFrame() override;

  void PlayMissionMode();
  void PlayTrainingAreaMode();
  void PlayFightMode();
  void BackToMainMenu();
};

}  // namespace outrider
