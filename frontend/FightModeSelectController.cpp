/*
 * Takes the enemy number for the fight arena and moves on to the map screen. The three play
 * operations share choose(), which stores the number in a static member and then requests the
 * scene, so the choice outlives this component. Going back leaves the stored number untouched.
 */
#include "frontend/FightModeSelectController.h"

#include "enemies/NumberOfEnemies.h"
#include "frontend/MenuMusic.h"
#include "platform/core/ComponentDefinition.h"
#include "platform/core/Runtime.h"

namespace outrider {

namespace {
const ComponentRegistration<FightModeSelectController> fightModeSelectControllerRegistration(
    "FightModeSelectController", [](auto& d) {
      d.field("loadingScreen", &FightModeSelectController::loadingScreen);
      d.field("mainMenuGameMusic", &FightModeSelectController::mainMenuGameMusic);
      d.operation("PlayFightMode4Enemies", &FightModeSelectController::PlayFightMode4Enemies);
      d.operation("PlayFightMode8Enemies", &FightModeSelectController::PlayFightMode8Enemies);
      d.operation("PlayFightMode12Enemies", &FightModeSelectController::PlayFightMode12Enemies);
      d.operation("BackToMainMenu", &FightModeSelectController::BackToMainMenu);
    });
}  // namespace

void FightModeSelectController::onFirstFrame() {
  // The menu runs at normal speed whatever time scale was set before.
  runtime().setTimeScale(1.0f);
  // This replaces any object the field held before the first frame.
  mainMenuGameMusic = startMenuMusic(runtime());
}

void FightModeSelectController::choose(int enemies) {
  // Stored before the load is requested, so the number is in place when the map screen starts.
  NumberOfEnemies::selectedNumberOfEnemies = enemies;
  runtime().requestSceneLoad("MapSelectFightMode");
}

void FightModeSelectController::PlayFightMode4Enemies() { choose(4); }
void FightModeSelectController::PlayFightMode8Enemies() { choose(8); }
void FightModeSelectController::PlayFightMode12Enemies() { choose(12); }

// Back is the mode menu, not the main menu.
void FightModeSelectController::BackToMainMenu() { runtime().requestSceneLoad("GameMode"); }

}  // namespace outrider
