#pragma once
// Runs a mission level from its load to its post-level panel: creates the
// player's bike, counts enemy defeats on the HUD, unlocks the next level,
// handles pause, the reset button and falls, and asks for an advert about
// every other panel. Sits on the object tagged "GameController" beside the
// player's EnergyManager.

#include "levels/CombatLevelManager.h"

namespace outrider {

class GameManagerStandardLevel : public CombatLevelManager {
 public:
  int worldNumber = 0;
  int levelToUnlock = 0;  // level of worldNumber opened by winning this one

  void OnClickNextLevel_PostLevelPopUp();
  void LoadLevelSelect();

 protected:
  const char* eventPrefix() const override { return "mission"; }
  void onWin() override;
};

}  // namespace outrider
