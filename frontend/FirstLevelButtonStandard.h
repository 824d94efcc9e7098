#pragma once
// The first level's button of a world's level list: always open, so a fresh
// game can start every world it offers.

#include "platform/core/Component.h"

namespace outrider {

class FirstLevelButtonStandard : public Component {
 public:
  int worldNumber = 1;
  Ref<SceneObject> loadingScreen;
  Ref<SceneObject> mainMenuGameMusic;  // found by tag at the first frame

  void onFirstFrame() override;

  void OnLevelButtonClicked();
  void BackToMainMenu();
};

}  // namespace outrider
