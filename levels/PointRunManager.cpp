/*
 * Runs a scored countdown. A repeating call to DecreaseTime() takes off a second at a time until
 * GameOver(), which stops the tick, saves the best score, awards upgrade points and shows the
 * panel. The gameOver flag lets that happen once per run. A restart reuses the loaded scene, so
 * whatever a run changes has to be put back in RestartGame().
 */
#include "levels/PointRunManager.h"

#include "frontend/AdMobManager.h"
#include "frontend/UpgradePoints.h"
#include "levels/PickupComeBack.h"
#include "motorbike/BikeControl.h"
#include "platform/animation/ClipPlayer.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Runtime.h"
#include "platform/store/StoreService.h"
#include "platform/ui/Text.h"

namespace outrider {

void showText(const Ref<Text>& text, const std::string& value) {
  if (text) text->SetText(value);
}

// The key is kept by reference, so it must outlive the manager; a temporary would leave the
// reference dangling.
PointRunManager::PointRunManager(int startSeconds, const saved::IntKey& bestScoreKey)
    : timeInGame(startSeconds), bestScoreKey_(bestScoreKey) {}

void PointRunManager::onFirstFrame() {
  SetupAdmobReferences();
  showTime();
  // Read before the first tick, so a restart returns to the scene's full start value.
  initialTimeInGame = timeInGame;
  // First tick after one second, then one every second until cancelled.
  callLater("DecreaseTime", 1.0f, 1.0f);
}

void PointRunManager::SetupAdmobReferences() { admobManager = AdMobManager::find(runtime()); }

void PointRunManager::showTime() { showText(timeText, std::to_string(timeInGame)); }

void PointRunManager::DecreaseTime() {
  timeInGame = addClamped(timeInGame, -1);
  showTime();
  // The HUD is updated first, so it reads 0 when the run ends: with 1 left, this tick shows 0 and
  // calls GameOver().
  if (timeInGame <= 0) GameOver();
}

void PointRunManager::addPoints(int scoreToAdd) {
  score = addClamped(score, scoreToAdd);
  showText(scoreText, std::to_string(score));
  showText(dynamicScoreText, "+" + std::to_string(scoreToAdd));
  // Every pickup restarts the pop-up and the chime from their beginning.
  if (dynamicScoreAnim) {
    dynamicScoreAnim->stop();
    dynamicScoreAnim->play();
  }
  if (pointRingSound) {
    pointRingSound->stop();
    pointRingSound->play();
  }
}

void PointRunManager::GameOver() {
  if (gameOver) return;
  gameOver = true;
  cancelCall("DecreaseTime");
  SaveLoadHighScore();
  AwardUpgradePoints();
  if (gameOverCanvas) gameOverCanvas->setShown(true);
  if (bikeControlScript) bikeControlScript->ResetBikeGameOver();
  ShowAds();
}

void PointRunManager::SaveLoadHighScore() {
  KeyValueStore& store = StoreService::of(runtime());
  int best = saved::read(store, bestScoreKey_);
  // Only a better score is written: an equal one leaves the store alone. A
  // score the store could not keep (a failed write, or a store that lives only
  // in memory this session) is not shown as the best.
  if (best < score && store.keepsWrites() && saved::write(store, bestScoreKey_, score)) best = score;
  showText(scoreTextGameOver, std::to_string(score));
  showText(highScoreText, std::to_string(best));
  runtime().events().log("pointrun.over", {{"score", score}, {"best", best}});
}

void PointRunManager::AwardUpgradePoints() {
  const int earned = upgrade_points::forPointRun(score);
  const int balance = upgrade_points::award(StoreService::of(runtime()), earned);
  showText(pointsEarnedText, "+" + std::to_string(earned) + " UPGRADE POINTS");
  runtime().events().log("points.awarded", {{"earned", earned}, {"balance", balance}});
}

void PointRunManager::ShowAds() {
  if (admobManager) admobManager->ShowInterstitial();
}

void PointRunManager::RestartGame() {
  if (bikeControlScript) bikeControlScript->StartBikeAfterReset();
  gameOver = false;
  timeInGame = initialTimeInGame;
  showTime();
  score = 0;
  showText(scoreText, "0");
  // GameOver() cancelled the repeating tick, so the new run needs its own.
  callLater("DecreaseTime", 1.0f, 1.0f);
  if (gameOverCanvas) gameOverCanvas->setShown(false);
  // Pickups still waiting on their timers return now, so the new run starts with all of them.
  bringBackEveryPickup(runtime());
}

void PointRunManager::OnClickMenuButtonHUD() {
  // Stops the clock first; otherwise it could reach zero during the one-second wait and end the
  // run behind the loading screen.
  cancelCall("DecreaseTime");
  if (loadingScreen) loadingScreen->setShown(true);
  ShowAds();
  callLater("LoadMainMenu", 1.0f);
}

void PointRunManager::LoadMainMenu() { runtime().requestSceneLoad("GameMode"); }

}  // namespace outrider
