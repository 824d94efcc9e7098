#pragma once
// The player's energy: the bar, a short invincibility after each hit, hit
// effects on the bike, and game over when it runs out. Lives on the level
// manager's object (tag "GameController") beside an IGameManager.

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace outrider {

class AnimationStateMachine;
class BikeControl;
class IGameManager;
class ParticleEmitter;
class PlayerHitParticles;

class EnergyManager : public Component {
 public:
  float maxEnergy = 100.0f;
  Ref<SceneObject> energyBarFill;  // its local x-scale shows the energy left
  float invincibilityTime = 1.5f;  // seconds of scaled time after a hit
  bool outOfEnergy = false;        // read every frame by enemies, pick-ups and managers
  float energyAmount = 100.0f;     // 0..maxEnergy at rest
  Ref<IGameManager> gameManager;
  Ref<BikeControl> bikeControl;
  Ref<ParticleEmitter> invincibilityHitParticles;
  Ref<PlayerHitParticles> hitParticlesScript;
  Ref<AnimationStateMachine> energyBarAnimator;
  bool playerWasHit = false;  // invincible
  bool shieldUpgradeOwned = false;  // read from the store at the first frame: hits cost half

  void onFirstFrame() override;

  void LoseEnergy(float amountToLose);
  void AddEnergy(int energyToAdd);
  bool IsEnergyAtMaximum() const { return energyAmount >= maxEnergy; }
  void PlayerOutOfEnergy();
  void DisableInvincibility();

 private:
  void showEnergy(float fraction);
};

}  // namespace outrider
