#pragma once
// The fight arena's enemy-number screen: 4, 8 or 12 enemies, then the map.
// The choice holds for the rest of the process (NumberOfEnemies), so backing
// out of the map screen and restarting an arena keep it.

#include "platform/core/Component.h"

namespace outrider {

class FightModeSelectController : public Component {
 public:
  Ref<SceneObject> loadingScreen;
  Ref<SceneObject> mainMenuGameMusic;

  void onFirstFrame() override;

  void PlayFightMode4Enemies();
  void PlayFightMode8Enemies();
  void PlayFightMode12Enemies();
  void BackToMainMenu();

 private:
  void choose(int enemies);
};

}  // namespace outrider
