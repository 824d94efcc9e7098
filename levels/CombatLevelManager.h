#pragma once
// A level with enemies to defeat and the player's energy to lose: the mission
// levels and the fight arena. Adds the game-over panel, the energy and the
// answers enemies, falls and pick-ups rely on to the shared level life.

#include "levels/IGameManager.h"
#include "levels/LevelLifecycle.h"

namespace outrider {

class EnergyManager;
class PostLevelPopUp;

class CombatLevelManager : public LevelLifecycle, public IGameManager {
 public:
  Ref<EnergyManager> energyManager;  // on the same object
  Ref<SceneObject> gameOverCanvas;
  Ref<PostLevelPopUp> postLevelPopUp;  // optional: the chosen rider, shown with either panel
  Ref<Text> pointsEarnedText;  // optional: the upgrade points the win earned, on the level-complete panel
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
  // The mode's own step of a win, between stopping play and the points.
  virtual void onWin() {}
  void onLevelCompleteShown() override;

 private:
  void LevelCompleted();
  void AwardUpgradePoints();
  void ShowPostLevelPopUp(bool won);
  Sequence ShowGameOverCanvas();
};

}  // namespace outrider
