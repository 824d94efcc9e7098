/*
 * Runs one round of the weapon range, from the first frame to a reload of the scene. The first
 * frame stores the bike and its starting pose, which RespawnPlayer uses to put it back. Broken
 * targets report here and raise the counter. GameOver stops the bike, shows the panel and queues
 * RestartRange, which ends the round.
 */
#include "combat/WeaponRangeManager.h"

#include <string>

#include "audio/Sounds.h"
#include "combat/EnergyManager.h"
#include "motorbike/BikeControl.h"
#include "platform/core/ComponentDefinition.h"
#include "platform/core/Runtime.h"
#include "platform/ui/Text.h"

namespace outrider {

namespace {
const ComponentRegistration<WeaponRangeManager> weaponRangeManagerRegistration(
    "WeaponRangeManager", [](ComponentDefinition<WeaponRangeManager>& d) {
      d.field("sounds", &WeaponRangeManager::sounds);
      d.field("gameOverPanel", &WeaponRangeManager::gameOverPanel);
      d.field("targetsBrokenText", &WeaponRangeManager::targetsBrokenText);
      d.field("restartDelay", &WeaponRangeManager::restartDelay);
      d.field("targetsBroken", &WeaponRangeManager::targetsBroken);
      d.field("gameOver", &WeaponRangeManager::gameOver);
      d.operation("PlayerCollectedEnergy", &WeaponRangeManager::PlayerCollectedEnergy);
      d.operation("RestartRange", &WeaponRangeManager::RestartRange);
      d.operation("RespawnPlayer", &WeaponRangeManager::RespawnPlayer);
    });
}  // namespace

void WeaponRangeManager::onFirstFrame() {
  runtime().setTimeScale(1.0f);
  if (SceneObject* player = runtime().findByTag("Player")) {
    bike_ = player->find<BikeControl>();
    // Read on the first frame, as the player's place then is the respawn point; without a tagged
    // player both values stay zero.
    startPosition_ = player->transform().position();
    startAngles_ = player->transform().angles();
  }
  if (Text* counter = targetsBrokenText.get()) counter->SetText("0");
}

void WeaponRangeManager::RegisterEnemyDefeat() {
  // Counts breaks, not separate targets: one that is rebuilt and broken again adds 2 in all.
  ++targetsBroken;
  if (Text* counter = targetsBrokenText.get()) counter->SetText(std::to_string(targetsBroken));
}

Transform* WeaponRangeManager::GetMainCameraTransform() {
  SceneObject* camera = runtime().findByTag("MainCamera");
  // Null when no object carries the tag, so callers must check the result.
  return camera ? &camera->transform() : nullptr;
}

void WeaponRangeManager::GameOver() {
  // Repeated calls would otherwise log the end again and queue a second scene load.
  if (gameOver) return;
  gameOver = true;
  runtime().events().log("range.over", {{"targetsBroken", targetsBroken}});
  if (BikeControl* bike = bike_.get()) bike->StopBike();
  if (SceneObject* panel = gameOverPanel.get()) panel->setShown(true);
  callLater("RestartRange", restartDelay);
}

void WeaponRangeManager::RespawnPlayer() {
  if (BikeControl* bike = bike_.get()) bike->RespawnBike(startPosition_, startAngles_);
}

// As the mission levels answer a pick-up: the energy first, then its sound.
void WeaponRangeManager::PlayerCollectedEnergy(int energyToAdd) {
  if (auto* energy = object().find<EnergyManager>()) energy->AddEnergy(energyToAdd);
  if (Sounds* level = sounds.get()) level->PlayEnergyPickUpSound();
}

// Reloads the scene by its own name, which spares resetting the score, panel and targets one by
// one.
void WeaponRangeManager::RestartRange() { runtime().requestSceneLoad(runtime().activeSceneName()); }

}  // namespace outrider
