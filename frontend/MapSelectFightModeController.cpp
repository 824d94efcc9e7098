#include "frontend/MapSelectFightModeController.h"

#include "platform/core/ComponentDefinition.h"
#include "platform/core/Runtime.h"

namespace outrider {

namespace {
using Controller = MapSelectFightModeController;
const ComponentRegistration<Controller> registration("MapSelectFightModeController", [](auto& d) {
  d.field("loadingScreen", &Controller::loadingScreen);
  d.operation("PlayFightMap1", &Controller::PlayFightMap1);
  d.operation("PlayFightMap2", &Controller::PlayFightMap2);
  d.operation("BackToEnemyNumSelect", &Controller::BackToEnemyNumSelect);
});
}  // namespace

// An arena builds its enemies and their mesh on load: the overlay covers the wait.
void Controller::play(const char* map) {
  if (loadingScreen) loadingScreen->setShown(true);
  runtime().requestSceneLoad(map);
}

void Controller::PlayFightMap1() { play("FightMap"); }
void Controller::PlayFightMap2() { play("FightMap2"); }
void Controller::BackToEnemyNumSelect() { runtime().requestSceneLoad("EnemyNumSelectFightMode"); }

}  // namespace outrider
