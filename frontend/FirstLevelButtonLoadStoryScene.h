#pragma once
// World 1's first level button: the story comes before the first mission.

#include "platform/core/Component.h"

namespace outrider {

class FirstLevelButtonLoadStoryScene : public Component {
 public:
  Ref<SceneObject> mainMenuGameMusic;  // found by tag at the first frame

  void onFirstFrame() override;

  void OnLevelButtonClicked();
  void BackToMainMenu();
};

}  // namespace outrider
