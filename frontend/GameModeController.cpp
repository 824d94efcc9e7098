/*
 * Routes the mode menu's buttons to their scenes, after setting normal speed and starting the menu
 * music at the first frame. Missions and the fight arena lead to another selection screen, so only
 * the training area shows the loading screen.
 */
#include "frontend/GameModeController.h"

#include "frontend/MenuMusic.h"
#include "platform/core/ComponentDefinition.h"
#include "platform/core/Runtime.h"

namespace outrider {

namespace {
const ComponentRegistration<GameModeController> gameModeControllerRegistration("GameModeController", [](auto& d) {
  d.field("loadingScreen", &GameModeController::loadingScreen);
  d.field("mainMenuGameMusic", &GameModeController::mainMenuGameMusic);
  d.operation("PlayMissionMode", &GameModeController::PlayMissionMode);
  d.operation("PlayTrainingAreaMode", &GameModeController::PlayTrainingAreaMode);
  d.operation("PlayFightMode", &GameModeController::PlayFightMode);
  d.operation("BackToMainMenu", &GameModeController::BackToMainMenu);
});
}  // namespace

void GameModeController::onFirstFrame() {
  runtime().setTimeScale(1.0f);
  // The field takes the object startMenuMusic() returns, replacing any earlier reference.
  mainMenuGameMusic = startMenuMusic(runtime());
}

void GameModeController::PlayMissionMode() { runtime().requestSceneLoad("LevelSelectWorld1"); }

void GameModeController::PlayTrainingAreaMode() {
  // Shown before the request; a menu without a loading screen still loads the scene.
  if (loadingScreen) loadingScreen->setShown(true);
  runtime().requestSceneLoad("TrainingArea");
}

void GameModeController::PlayFightMode() { runtime().requestSceneLoad("EnemyNumSelectFightMode"); }

void GameModeController::BackToMainMenu() { runtime().requestSceneLoad("MainMenu"); }

}  // namespace outrider
