#pragma once
// The player's energy: hits take it, pick-ups give it back, a short
// invincibility follows each hit, and running out ends the level through the
// level manager on the same object.

#include "platform/core/Component.h"

namespace outrider {

class IGameManager;

class EnergyManager : public Component {
 public:
  float maxEnergy = 100.0f;
  Ref<SceneObject> energyBarFill;  // its local x-scale shows the energy left
  float invincibilityTime = 1.5f;  // seconds of scaled time after a hit
  bool outOfEnergy = false;
  float energyAmount = 0.0f;
  bool playerWasHit = false;

  void onFirstFrame() override;

  void LoseEnergy(float amountToLose);
  void AddEnergy(int energyToAdd);
  bool IsEnergyAtMaximum() const { return energyAmount >= maxEnergy; }
  void DisableInvincibility();

 private:
  void PlayerOutOfEnergy();
  void showFill(float fraction);

  Ref<IGameManager> gameManager;  // the level manager on this object
};

}  // namespace outrider
