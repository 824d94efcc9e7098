#pragma once
// A mission level's button: open once the level before it was completed (its
// key in the store is 1), greyed and deaf to clicks until then.

#include "platform/core/Component.h"

namespace outrider {

class Button;

class LevelButtonStandard : public Component {
 public:
  int levelNumber = 0;
  int worldNumber = 0;
  Ref<SceneObject> loadingScreen;
  Ref<Button> levelButton;  // its own button, taken at the first frame
  bool unlocked = false;

  void onFirstFrame() override;

  void OnLevelButtonClicked();

 private:
  void LoadButtonState();
};

}  // namespace outrider
