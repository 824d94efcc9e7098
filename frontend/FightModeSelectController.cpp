#include "frontend/FightModeSelectController.h"

#include "enemies/NumberOfEnemies.h"
#include "frontend/MenuMusic.h"
#include "platform/core/ComponentDefinition.h"
#include "platform/core/Runtime.h"

namespace outrider {

namespace {
using Controller = FightModeSelectController;
const ComponentRegistration<Controller> registration("FightModeSelectController", [](auto& d) {
  d.field("loadingScreen", &Controller::loadingScreen);
  d.field("mainMenuGameMusic", &Controller::mainMenuGameMusic);
  d.operation("PlayFightMode4Enemies", &Controller::PlayFightMode4Enemies);
  d.operation("PlayFightMode8Enemies", &Controller::PlayFightMode8Enemies);
  d.operation("PlayFightMode12Enemies", &Controller::PlayFightMode12Enemies);
  d.operation("BackToMainMenu", &Controller::BackToMainMenu);
});
}  // namespace

void Controller::onFirstFrame() {
  runtime().setTimeScale(1.0f);
  mainMenuGameMusic = startMenuMusic(runtime());
}

void Controller::choose(int enemies) {
  NumberOfEnemies::selectedNumberOfEnemies = enemies;
  runtime().requestSceneLoad("MapSelectFightMode");
}

void Controller::PlayFightMode4Enemies() { choose(4); }
void Controller::PlayFightMode8Enemies() { choose(8); }
void Controller::PlayFightMode12Enemies() { choose(12); }

// Back is the mode menu, not the main menu.
void Controller::BackToMainMenu() { runtime().requestSceneLoad("GameMode"); }

}  // namespace outrider
