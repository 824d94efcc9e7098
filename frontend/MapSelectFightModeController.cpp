/*
 * Sends the player from the fight map screen to the chosen arena or back to the enemy count. Both
 * map cards go through play(), which puts up the loading overlay before it asks for the scene;
 * going back asks for its scene directly, with no overlay.
 */
#include "frontend/MapSelectFightModeController.h"

#include "platform/core/ComponentDefinition.h"
#include "platform/core/Runtime.h"

namespace outrider {

namespace {
const ComponentRegistration<MapSelectFightModeController> mapSelectFightModeControllerRegistration(
    "MapSelectFightModeController", [](auto& d) {
      d.field("loadingScreen", &MapSelectFightModeController::loadingScreen);
      d.operation("PlayFightMap1", &MapSelectFightModeController::PlayFightMap1);
      d.operation("PlayFightMap2", &MapSelectFightModeController::PlayFightMap2);
      d.operation("BackToEnemyNumSelect", &MapSelectFightModeController::BackToEnemyNumSelect);
    });
}  // namespace

// An arena builds its enemies and their mesh on load: the overlay covers the wait.
void MapSelectFightModeController::play(const char* map) {
  if (loadingScreen) loadingScreen->setShown(true);
  runtime().requestSceneLoad(map);
}

// The strings are scene names and must match the scenes exactly; the first map's has no number.
void MapSelectFightModeController::PlayFightMap1() { play("FightMap"); }
void MapSelectFightModeController::PlayFightMap2() { play("FightMap2"); }
void MapSelectFightModeController::BackToEnemyNumSelect() { runtime().requestSceneLoad("EnemyNumSelectFightMode"); }

}  // namespace outrider
