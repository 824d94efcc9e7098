#include "levels/CombatLevelManager.h"

#include "audio/Sounds.h"
#include "combat/EnergyManager.h"
#include "motorbike/BikeCamera.h"
#include "motorbike/BikeControl.h"
#include "platform/core/Runtime.h"

namespace outrider {

void CombatLevelManager::RegisterEnemyDefeat() {
  if (isGameOver) return;
  if (countDefeat()) LevelCompleted();
}

void CombatLevelManager::LevelCompleted() {
  if (levelCompleted || isGameOver) return;
  levelCompleted = true;
  if (energyManager) energyManager->setEnabled(false);
  showChild(uiCanvas, "EnergyBar", false);
  stopPlay();
  onWin();
  finishWinning();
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
  co_await scaledSeconds(1.5f);
  show(gameOverCanvas, true);
  onGameOverShown();
  ShowAdsLimitedFrequency();
}

void CombatLevelManager::RespawnPlayer() {
  if (energyManager && energyManager->outOfEnergy) return;
  RespawnBikeAtStart();
}

void CombatLevelManager::PlayerCollectedEnergy(int energyToAdd) {
  if (energyManager) energyManager->AddEnergy(energyToAdd);
  if (soundsObject) soundsObject->PlayEnergyPickUpSound();
}

}  // namespace outrider
