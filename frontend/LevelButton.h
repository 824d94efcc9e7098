#pragma once
// A transport level's button on "LevelSelectTransport": reads from the store
// whether its level is unlocked, shows it, and opens the level only then.
// Its identifier is both the store key a win of the level before writes and
// the end of the level's scene name ("Level" + identifier).

#include <string>

#include "platform/core/Component.h"
#include "platform/render/Batch2D.h"

namespace outrider {

class UiImage;

class LevelButton : public Component {
 public:
  Icon unlockSprite = Icon::Play;  // shown by the button's image once unlocked
  Ref<SceneObject> buttonText;     // shown once unlocked
  Ref<SceneObject> loadingScreen;
  std::string levelNumPrefs;
  bool unlocked = false;
  Ref<UiImage> buttonImage;  // the image on the button's own object, taken at the first frame

  void onFirstFrame() override;

  void LoadButtonState();
  void OnLevelButtonClicked();
};

}  // namespace outrider
