#include "combat/EnergyManager.h"

#include "audio/Sounds.h"
#include "levels/IGameManager.h"
#include "platform/core/ComponentDefinition.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Transform.h"

namespace outrider {

namespace {
const ComponentRegistration<EnergyManager> registration("EnergyManager", [](ComponentDefinition<EnergyManager>& d) {
  d.field("maxEnergy", &EnergyManager::maxEnergy);
  d.field("energyBarFill", &EnergyManager::energyBarFill);
  d.field("invincibilityTime", &EnergyManager::invincibilityTime);
  d.field("outOfEnergy", &EnergyManager::outOfEnergy);
  d.field("energyAmount", &EnergyManager::energyAmount);
  d.field("playerWasHit", &EnergyManager::playerWasHit);
  d.operation("LoseEnergy", &EnergyManager::LoseEnergy);
  d.operation("AddEnergy", &EnergyManager::AddEnergy);
  d.operation("DisableInvincibility", &EnergyManager::DisableInvincibility);
});
}  // namespace

void EnergyManager::onFirstFrame() {
  gameManager = object().find<IGameManager>();
  showFill(1.0f);
  outOfEnergy = false;
  playerWasHit = false;
  energyAmount = maxEnergy;
}

void EnergyManager::showFill(float fraction) {
  if (energyBarFill) energyBarFill->transform().setLocalScale({fraction, 1.0f, 1.0f});
}

void EnergyManager::LoseEnergy(float amountToLose) {
  if (outOfEnergy || (gameManager && gameManager->IsLevelComplete()) || playerWasHit) return;
  energyAmount -= amountToLose;
  if (energyAmount <= 0.0f) {
    PlayerOutOfEnergy();
    return;
  }
  playerWasHit = true;
  showFill(energyAmount / maxEnergy);
  if (gameManager)
    if (Sounds* sounds = gameManager->GetSoundsObject()) sounds->PlayDamageHitSound();
  callLater("DisableInvincibility", invincibilityTime);
}

void EnergyManager::DisableInvincibility() { playerWasHit = false; }

void EnergyManager::PlayerOutOfEnergy() {
  if (outOfEnergy) return;
  outOfEnergy = true;
  energyAmount = 0.0f;
  showFill(0.0f);
  if (gameManager) gameManager->GameOver();
  setEnabled(false);
}

void EnergyManager::AddEnergy(int energyToAdd) {
  if (outOfEnergy) return;
  energyAmount += static_cast<float>(energyToAdd);
  if (energyAmount >= maxEnergy) energyAmount = maxEnergy;
  showFill(energyAmount / maxEnergy);
}

}  // namespace outrider
