#pragma once
// The main menu: play, rate, more games, privacy settings and quit.

#include <string>

#include "platform/core/Component.h"

namespace outrider {

class MainMenu : public Component {
 public:
  static constexpr float kLoadDelay = 1.5f;  // the loading panel shows this long first

  // Links; left empty in scene data, they come from the settings.
  std::string appURL;
  std::string moreappsURL;
  Ref<SceneObject> loadingScreen;
  Ref<SceneObject> consentPopUpCanvas;

  void onCreate() override;
  void onFirstFrame() override;

  void PlayGame();
  void LoadNextScene();
  void ExitGame();
  void RateGame();
  void MoreGamesLoad();
  void OpenPrivacySettings();
};

}  // namespace outrider
