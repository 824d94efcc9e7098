#pragma once
// The story told before the first mission: start rides into it, back returns
// to world 1's level list.

#include "platform/core/Component.h"

namespace outrider {

class StorySceneController : public Component {
 public:
  Ref<SceneObject> loadingScreen;

  void onFirstFrame() override;

  void OnStartButtonClicked();
  void BackToLevelSelect();
};

}  // namespace outrider
