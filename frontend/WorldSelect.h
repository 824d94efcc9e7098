#pragma once
// The world selection: world 1 or world 2 of the missions, or back to the
// character screen.

#include "platform/core/Component.h"

namespace outrider {

class WorldSelect : public Component {
 public:
  Ref<SceneObject> mainMenuGameMusic;

  void onFirstFrame() override;

  void PlayWorld1();
  void PlayWorld2();
  void BackToCharacterSelect();
};

}  // namespace outrider
