/*
 * Routes the point runs, the transport mode and the back button to their scenes. The two point
 * runs go through showLoadingAndLoad(), while the other two request a menu scene directly.
 */
#include "frontend/GameModeManager.h"

#include "platform/core/ComponentDefinition.h"
#include "platform/core/Runtime.h"

namespace outrider {

namespace {
const ComponentRegistration<GameModeManager> gameModeManagerRegistration("GameModeManager", [](auto& d) {
  d.field("loadingScreen", &GameModeManager::loadingScreen);
  d.operation("PlayStandardMode", &GameModeManager::PlayStandardMode);
  d.operation("PlayIslandsMode", &GameModeManager::PlayIslandsMode);
  d.operation("PlayTransportMode", &GameModeManager::PlayTransportMode);
  d.operation("BackToMainMenu", &GameModeManager::BackToMainMenu);
});
}  // namespace

void GameModeManager::showLoadingAndLoad(const char* scene) {
  // The reference may be empty, in which case the scene is requested without a loading screen.
  if (loadingScreen) loadingScreen->setShown(true);
  runtime().requestSceneLoad(scene);
}

void GameModeManager::PlayStandardMode() { showLoadingAndLoad("MainGame"); }
void GameModeManager::PlayIslandsMode() { showLoadingAndLoad("Islands"); }
// This opens a level list rather than a level, so the loading screen stays hidden.
void GameModeManager::PlayTransportMode() { runtime().requestSceneLoad("LevelSelectTransport"); }
void GameModeManager::BackToMainMenu() { runtime().requestSceneLoad("MainMenu"); }

}  // namespace outrider
