#pragma once
// The first transport level's button on "LevelSelectTransport": always open.

#include "platform/core/Component.h"

namespace outrider {

class FirstLevelButton : public Component {
 public:
  Ref<SceneObject> loadingScreen;

  void OnLevelButtonClicked();
};

}  // namespace outrider
