/*
 * Runs the win and loss rules of a small test level. Registered defeats lower the counter until
 * the level is complete, while GameOver ends it the other way; each outcome sets its flag, and
 * either flag blocks both paths from then on. The bike's pose is recorded at the first frame, and
 * respawning puts the bike back there.
 */
#include "enemies/EnemyLabManager.h"

#include <string>

#include "motorbike/BikeControl.h"
#include "platform/core/ComponentDefinition.h"
#include "platform/core/Runtime.h"

namespace outrider {

namespace {
const ComponentRegistration<EnemyLabManager> enemyLabManagerRegistration(
    "EnemyLabManager", [](ComponentDefinition<EnemyLabManager>& d) {
      d.field("numberOfEnemies", &EnemyLabManager::numberOfEnemies);
      d.field("enemyCounterText", &EnemyLabManager::enemyCounterText);
      d.field("levelCompletePanel", &EnemyLabManager::levelCompletePanel);
      d.field("gameOverPanel", &EnemyLabManager::gameOverPanel);
      d.field("sounds", &EnemyLabManager::sounds);
      d.field("gameOver", &EnemyLabManager::gameOver);
      d.field("levelComplete", &EnemyLabManager::levelComplete);
      d.operation("RegisterEnemyDefeat", &EnemyLabManager::RegisterEnemyDefeat);
      d.operation("GameOver", &EnemyLabManager::GameOver);
      d.operation("RespawnPlayer", &EnemyLabManager::RespawnPlayer);
      d.operation("RestartLab", &EnemyLabManager::RestartLab);
    });
}  // namespace

void EnemyLabManager::onCreate() {
  // The time scale belongs to the runtime and not to this scene, so a value left by a pause is put
  // back to normal here.
  runtime().setTimeScale(1.0f);
  mainCamera = runtime().findByTag("MainCamera");
}

void EnemyLabManager::onFirstFrame() {
  bike = runtime().findByTag("Player");
  if (bike) {
    startPosition = bike->transform().position();
    startAngles = bike->transform().angles();
  }
  // A Sounds object assigned in the scene takes precedence over the shared instance.
  if (!sounds) sounds = Sounds::Instance.get();
  showCount();
}

// With numberOfEnemies at 3, the calls show 2, 1 and 0, and the third completes the level. Later
// calls change nothing.
void EnemyLabManager::RegisterEnemyDefeat() {
  if (gameOver || levelComplete) return;
  --numberOfEnemies;
  showCount();
  if (numberOfEnemies > 0) return;
  levelComplete = true;
  if (levelCompletePanel) levelCompletePanel->setShown(true);
}

Transform* EnemyLabManager::GetMainCameraTransform() { return mainCamera ? &mainCamera->transform() : nullptr; }

void EnemyLabManager::GameOver() {
  if (gameOver || levelComplete) return;
  gameOver = true;
  // Without a bike, or without its control, the panel still appears.
  if (auto* control = bike ? bike->find<BikeControl>() : nullptr) control->StopBike();
  if (gameOverPanel) gameOverPanel->setShown(true);
}

void EnemyLabManager::RespawnPlayer() {
  // Moves only the bike; the counter and both outcome flags stay as they are.
  if (auto* control = bike ? bike->find<BikeControl>() : nullptr) control->RespawnBike(startPosition, startAngles);
}

Sounds* EnemyLabManager::GetSoundsObject() { return sounds.get(); }

void EnemyLabManager::RestartLab() {
  // The first press wins.
  if (restarting) return;
  // Set before the request, so further presses do not ask for a second load.
  restarting = true;
  runtime().requestSceneLoad(runtime().activeSceneName());
}

void EnemyLabManager::showCount() {
  // Shows 0 for a negative count, which arises when a defeat is registered with the counter
  // already at 0.
  if (enemyCounterText) enemyCounterText->text = std::to_string(numberOfEnemies < 0 ? 0 : numberOfEnemies);
}

}  // namespace outrider
