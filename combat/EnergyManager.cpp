/*
 * Keeps the player's energy and ties each change to the bar, the hit effects and the level
 * manager. A hit goes through LoseEnergy, which either ends the run through PlayerOutOfEnergy or
 * starts a spell of invincibility that a delayed DisableInvincibility closes. The flags
 * outOfEnergy and playerWasHit decide which calls still have an effect. onFirstFrame has to run
 * before these, since it finds the other components and fills the energy.
 */
#include "combat/EnergyManager.h"

#include <algorithm>

#include "audio/Sounds.h"
#include "combat/PlayerHitParticles.h"
#include "frontend/ShieldUpgrade.h"
#include "levels/IGameManager.h"
#include "motorbike/BikeControl.h"
#include "platform/animation/AnimationStateMachine.h"
#include "platform/core/ComponentDefinition.h"
#include "platform/core/Runtime.h"
#include "platform/render/ParticleEmitter.h"
#include "platform/store/StoreService.h"

namespace outrider {

namespace {
const ComponentRegistration<EnergyManager> energyManagerRegistration("EnergyManager", [](ComponentDefinition<EnergyManager>& d) {
  d.field("maxEnergy", &EnergyManager::maxEnergy);
  d.field("energyBarFill", &EnergyManager::energyBarFill);
  d.field("invincibilityTime", &EnergyManager::invincibilityTime);
  d.field("outOfEnergy", &EnergyManager::outOfEnergy);
  d.field("energyAmount", &EnergyManager::energyAmount);
  d.field("gameManager", &EnergyManager::gameManager);
  d.field("bikeControl", &EnergyManager::bikeControl);
  d.field("invincibilityHitParticles", &EnergyManager::invincibilityHitParticles);
  d.field("hitParticlesScript", &EnergyManager::hitParticlesScript);
  d.field("energyBarAnimator", &EnergyManager::energyBarAnimator);
  d.field("playerWasHit", &EnergyManager::playerWasHit);
  d.field("shieldUpgradeOwned", &EnergyManager::shieldUpgradeOwned);
  d.operation("LoseEnergy", &EnergyManager::LoseEnergy);
  d.operation("AddEnergy", &EnergyManager::AddEnergy);
  d.operation("PlayerOutOfEnergy", &EnergyManager::PlayerOutOfEnergy);
  // LoseEnergy passes this same name to callLater, so the two strings have to stay equal.
  d.operation("DisableInvincibility", &EnergyManager::DisableInvincibility);
});
}  // namespace

void EnergyManager::onFirstFrame() {
  gameManager = object().find<IGameManager>();
  if (SceneObject* bike = runtime().findByTag("Player")) {
    bikeControl = bike->find<BikeControl>();
    if (SceneObject* shield = bike->findChild("InvincibilityHitParticles")) {
      // The emitter is fetched before its object is hidden, and LoseEnergy shows that object again
      // on a hit.
      invincibilityHitParticles = shield->find<ParticleEmitter>();
      shield->setShown(false);
    }
    if (SceneObject* ring = bike->findChild("HitParticlesPlayer")) hitParticlesScript = ring->find<PlayerHitParticles>();
  }
  if (energyBarFill) energyBarAnimator = energyBarFill->findAbove<AnimationStateMachine>();
  showEnergy(1.0f);
  outOfEnergy = false;
  playerWasHit = false;
  // This overwrites an energyAmount set in scene data, so a level starts full whatever was given
  // there; maxEnergy is the field to change.
  energyAmount = maxEnergy;
  shieldUpgradeOwned = shield_upgrade::owned(StoreService::of(runtime()));
}

void EnergyManager::LoseEnergy(float amountToLose) {
  // A hit is dropped whole, with no effects or log entry, once energy is gone, the level is
  // complete or the last hit's invincibility still runs.
  if (outOfEnergy || (gameManager && gameManager->IsLevelComplete()) || playerWasHit) return;
  const float lost = shieldUpgradeOwned ? shield_upgrade::shieldedDamage(amountToLose) : amountToLose;
  energyAmount -= lost;
  if (runtime().events().active())
    runtime().events().log("energy.lost", {{"amount", lost}, {"energy", std::max(energyAmount, 0.0f)}});
  if (hitParticlesScript) hitParticlesScript->PlayHitParticles();
  if (energyBarAnimator) energyBarAnimator->play("EnergyBarShowFrame", 0, 0.0f);
  // The last hit leaves here, so it starts no invincibility, plays no damage sound and schedules
  // nothing.
  if (energyAmount <= 0.0f) return PlayerOutOfEnergy();

  playerWasHit = true;
  showEnergy(energyAmount / maxEnergy);
  if (invincibilityHitParticles) {
    // The object is shown first because it is hidden between hits, and stop comes before play so
    // the effect starts over.
    invincibilityHitParticles->object().setShown(true);
    invincibilityHitParticles->stop();
    invincibilityHitParticles->play();
  }
  if (gameManager)
    if (Sounds* sounds = gameManager->GetSoundsObject()) sounds->PlayDamageHitSound();
  // While playerWasHit is true LoseEnergy returns early, so hits cannot queue a second call before
  // this one has run.
  callLater("DisableInvincibility", invincibilityTime);
}

void EnergyManager::DisableInvincibility() {
  playerWasHit = false;
  if (invincibilityHitParticles) {
    invincibilityHitParticles->stopAndClear();
    invincibilityHitParticles->object().setShown(false);
  }
}

void EnergyManager::PlayerOutOfEnergy() {
  if (outOfEnergy) return;
  // Set before GameOver is called, so a call that comes back here during it returns at the guard
  // above.
  outOfEnergy = true;
  energyAmount = 0.0f;
  showEnergy(0.0f);
  if (gameManager) gameManager->GameOver();
  setEnabled(false);
}

void EnergyManager::AddEnergy(int energyToAdd) {
  if (outOfEnergy) return;
  energyAmount += static_cast<float>(energyToAdd);
  // The surplus is lost: 90 plus 25 is cut from 115 to a maximum of 100.
  if (energyAmount >= maxEnergy) energyAmount = maxEnergy;
  if (runtime().events().active())
    runtime().events().log("energy.added", {{"amount", energyToAdd}, {"energy", energyAmount}});
  showEnergy(energyAmount / maxEnergy);
}

void EnergyManager::showEnergy(float fraction) {
  if (energyBarFill) energyBarFill->transform().setLocalScale({fraction, 1.0f, 1.0f});
}

}  // namespace outrider
