#pragma once
// A level with enemies to defeat and the player's energy to lose: the mission
// levels and the fight arena. Adds the game-over panel, the energy and the
// answers enemies, falls and pick-ups rely on to the shared level life.

#include "levels/IGameManager.h"
#include "levels/LevelLifecycle.h"

namespace outrider {

class EnergyManager;

class CombatLevelManager : public LevelLifecycle, public IGameManager {
 public:
  Ref<EnergyManager> energyManager;  // on the same object
  Ref<SceneObject> gameOverCanvas;
  bool isGameOver = false;

  // What enemies, energy and falls rely on.
  void RegisterEnemyDefeat() override;
  Transform* GetMainCameraTransform() override { return LevelLifecycle::GetMainCameraTransform(); }
  void GameOver() override;
  bool IsGameOver() override { return isGameOver; }
  bool IsLevelComplete() override { return levelCompleted; }
  void RespawnPlayer() override;
  Sounds* GetSoundsObject() override { return LevelLifecycle::GetSoundsObject(); }

  // Message from energy pick-ups.
  void PlayerCollectedEnergy(int energyToAdd);

 protected:
  bool isDecided() const override { return levelCompleted || isGameOver; }
  // The mode's own step of a win, between stopping play and the fade.
  virtual void onWin() {}
  // Right after the game-over panel shows, before the advert.
  virtual void onGameOverShown() {}

 private:
  void LevelCompleted();
  Sequence ShowGameOverCanvas();
};

}  // namespace outrider
