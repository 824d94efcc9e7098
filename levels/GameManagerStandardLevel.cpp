#include "levels/GameManagerStandardLevel.h"

#include <algorithm>

#include "combat/EnergyManager.h"
#include "frontend/SavedKeys.h"
#include "frontend/UpgradePoints.h"
#include "levels/LevelFields.h"
#include "levels/PostLevelPopUp.h"
#include "motorbike/BikeControl.h"
#include "platform/core/ComponentDefinition.h"
#include "platform/core/Runtime.h"
#include "platform/store/StoreService.h"

namespace outrider {

namespace {
using Manager = GameManagerStandardLevel;
const ComponentRegistration<Manager> registration("GameManagerStandardLevel", [](ComponentDefinition<Manager>& d) {
  d.field("numberOfEnemies", &Manager::numberOfEnemies);
  d.field("playerBikes", &Manager::playerBikes);
  d.field("worldNumber", &Manager::worldNumber);
  d.field("levelToUnlock", &Manager::levelToUnlock);
  d.field("enemiesText", &Manager::enemiesText);
  d.field("energyManager", &Manager::energyManager);
  d.field("uiCanvas", &Manager::uiCanvas);
  d.field("gameOverCanvas", &Manager::gameOverCanvas);
  defineLevelObjects<Manager>(d);
  d.field("postLevelPopUp", &Manager::postLevelPopUp);
  d.field("pointsEarnedText", &Manager::pointsEarnedText);
  defineLevelRunState<Manager>(d);
  d.field("isGameOver", &Manager::isGameOver);
  defineLevelFlags<Manager>(d);
  d.operation("PlayerCollectedEnergy", &Manager::PlayerCollectedEnergy);
  defineLevelOperations<Manager>(d);
  d.operation("OnClickNextLevel_PostLevelPopUp", &Manager::OnClickNextLevel_PostLevelPopUp);
  d.operation("LoadLevelSelect", &Manager::LoadLevelSelect);
});
}  // namespace

void Manager::onWin() {
  saved::write(StoreService::of(runtime()), saved::missionLevelUnlocked(worldNumber, levelToUnlock), 1);
  AwardUpgradePoints();
}

// Paid with the unlock key, so leaving before the panel shows loses nothing.
void Manager::AwardUpgradePoints() {
  const int defeated = numberOfEnemies - std::max(currentNumberOfEnemies, 0);
  const int earned = upgrade_points::forCompletedLevel(defeated);
  const int balance = upgrade_points::award(StoreService::of(runtime()), earned);
  if (pointsEarnedText) pointsEarnedText->SetText("+" + std::to_string(earned) + " UPGRADE POINTS");
  runtime().events().log("points.awarded", {{"earned", earned}, {"balance", balance}});
}

void Manager::onLevelCompleteShown() { ShowPostLevelPopUp(true); }
void Manager::onGameOverShown() { ShowPostLevelPopUp(false); }

// The rider's own view replaces the level's: the level's veil and the bike's
// dashboard go with it.
void Manager::ShowPostLevelPopUp(bool won) {
  if (!postLevelPopUp) return;
  show(fadeBlackImageCanvas, false);
  if (bikeControl)
    if (SceneObject* dashboard = bikeControl->object().findChild("Dashboard")) dashboard->setShown(false);
  if (won)
    postLevelPopUp->LevelCompletedShow();
  else
    postLevelPopUp->GameOverShow();
}

void Manager::OnClickNextLevel_PostLevelPopUp() { leavePanel("LoadLevelSelect"); }

void Manager::LoadLevelSelect() { runtime().requestSceneLoad("LevelSelectWorld" + std::to_string(worldNumber)); }

}  // namespace outrider
