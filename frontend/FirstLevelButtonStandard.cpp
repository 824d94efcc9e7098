/*
 * Opens level 1 of the world set in worldNumber, showing the loading screen first if there is one.
 * The first frame sets normal speed and starts the menu music; back leads to the main menu.
 */
#include "frontend/FirstLevelButtonStandard.h"

#include "frontend/MenuMusic.h"
#include "frontend/SavedKeys.h"
#include "platform/core/ComponentDefinition.h"
#include "platform/core/Runtime.h"

namespace outrider {

namespace {
const ComponentRegistration<FirstLevelButtonStandard> firstLevelButtonStandardRegistration("FirstLevelButtonStandard", [](auto& d) {
  d.field("worldNumber", &FirstLevelButtonStandard::worldNumber);
  d.field("loadingScreen", &FirstLevelButtonStandard::loadingScreen);
  d.field("mainMenuGameMusic", &FirstLevelButtonStandard::mainMenuGameMusic);
  d.operation("OnLevelButtonClicked", &FirstLevelButtonStandard::OnLevelButtonClicked);
  d.operation("BackToMainMenu", &FirstLevelButtonStandard::BackToMainMenu);
});
}  // namespace

void FirstLevelButtonStandard::onFirstFrame() {
  runtime().setTimeScale(1.0f);
  mainMenuGameMusic = startMenuMusic(runtime());
}

void FirstLevelButtonStandard::OnLevelButtonClicked() {
  if (loadingScreen) loadingScreen->setShown(true);
  // Only the world varies: worldNumber 3 asks for level 1 of world 3. The number is passed on
  // without a range check.
  runtime().requestSceneLoad(saved::missionLevelScene(worldNumber, 1));
}

void FirstLevelButtonStandard::BackToMainMenu() { runtime().requestSceneLoad("MainMenu"); }

}  // namespace outrider
