/*
 * Decides a combat level once, as a win or a loss. Enemy defeats lead to LevelCompleted, and
 * GameOver takes the losing path; each sets its own flag and refuses to run if either is already
 * set. A win stops play, lets the mode act through onWin, pays the points and hands over to the
 * shared finish, while a loss waits in a sequence before its panel appears.
 */
#include "levels/CombatLevelManager.h"

#include <algorithm>
#include <string>

#include "audio/Sounds.h"
#include "combat/EnergyManager.h"
#include "frontend/UpgradePoints.h"
#include "levels/PostLevelPopUp.h"
#include "motorbike/BikeCamera.h"
#include "motorbike/BikeControl.h"
#include "platform/core/Runtime.h"
#include "platform/store/StoreService.h"
#include "platform/ui/Text.h"

namespace outrider {

void CombatLevelManager::RegisterEnemyDefeat() {
  if (isGameOver) return;
  // countDefeat reports when the defeat just counted completes the level.
  if (countDefeat()) LevelCompleted();
}

void CombatLevelManager::LevelCompleted() {
  if (levelCompleted || isGameOver) return;
  // Set before anything else, so a GameOver call made during the steps below is refused.
  levelCompleted = true;
  if (energyManager) energyManager->setEnabled(false);
  showChild(uiCanvas, "EnergyBar", false);
  stopPlay();
  onWin();
  AwardUpgradePoints();
  finishWinning();
}

// Paid at the win itself, so leaving before the panel shows loses nothing.
void CombatLevelManager::AwardUpgradePoints() {
  // The remaining count is floored at zero, so extra defeats pay nothing: with 10 enemies and a
  // count of -1, defeated is 10 and the win earns 500.
  const int defeated = numberOfEnemies - std::max(currentNumberOfEnemies, 0);
  const int earned = upgrade_points::forCompletedLevel(defeated);
  const int balance = upgrade_points::award(StoreService::of(runtime()), earned);
  if (pointsEarnedText) pointsEarnedText->SetText("+" + std::to_string(earned) + " UPGRADE POINTS");
  runtime().events().log("points.awarded", {{"earned", earned}, {"balance", balance}});
}

void CombatLevelManager::onLevelCompleteShown() { ShowPostLevelPopUp(true); }

// The rider's own view replaces the level's: the level's veil and the bike's
// dashboard go with it.
void CombatLevelManager::ShowPostLevelPopUp(bool won) {
  if (!postLevelPopUp) return;
  show(fadeBlackImageCanvas, false);
  // The dashboard is looked up by name under the bike, and a bike without one is passed over.
  if (bikeControl)
    if (SceneObject* dashboard = bikeControl->object().findChild("Dashboard")) dashboard->setShown(false);
  if (won)
    postLevelPopUp->LevelCompletedShow();
  else
    postLevelPopUp->GameOverShow();
}

void CombatLevelManager::GameOver() {
  if (isGameOver || levelCompleted) return;
  isGameOver = true;
  show(uiCanvas, false);
  silenceWeapons();
  if (bikeControl) bikeControl->BikeGameOver();
  if (bikeCamera) bikeCamera->setEnabled(false);
  show(fadeBlackImageCanvas, true);
  runtime().events().log(std::string(eventPrefix()) + ".over", {{"scene", runtime().activeSceneName()}});
  startSequence(ShowGameOverCanvas());
}

Sequence CombatLevelManager::ShowGameOverCanvas() {
  // Scaled seconds follow the game clock, so this wait stretches or halts with the time scale.
  co_await scaledSeconds(1.5f);
  show(gameOverCanvas, true);
  ShowPostLevelPopUp(false);
  ShowAdsLimitedFrequency();
}

void CombatLevelManager::RespawnPlayer() {
  // Running out of energy blocks the respawn, so a lost level does not put the bike back at the
  // start.
  if (energyManager && energyManager->outOfEnergy) return;
  RespawnBikeAtStart();
}

void CombatLevelManager::PlayerCollectedEnergy(int energyToAdd) {
  if (energyManager) energyManager->AddEnergy(energyToAdd);
  if (soundsObject) soundsObject->PlayEnergyPickUpSound();
}

}  // namespace outrider
