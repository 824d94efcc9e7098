#pragma once
// Runs the training area: the mission level's life without enemies, energy or
// game over. The targets count down "Targets n/m"; when the last is down the
// level-complete panel offers the mode menu, a restart or the main menu, with
// an advert asked for about one time in three. A fall only puts the bike back.

#include "levels/LevelLifecycle.h"

namespace outrider {

class TrainingObjectSpawner;

class GameManagerTrainingArea : public LevelLifecycle {
 public:
  Ref<TrainingObjectSpawner> trainingObjectSpawner;

  void RegisterEnemyDefeat();
  void RespawnPlayer() override;

  // The panel's next button: back to the mode menu, to pick the next thing to play.
  void OnClickNextLevel_PostLevelPopUp();
  void LoadLevelSelect();

 protected:
  int enemiesAtStart() const override;
  const char* counterWord() const override { return "Targets"; }
  const char* eventPrefix() const override { return "training"; }
  // Seven of twenty draws.
  int adDraws() const override { return 20; }
  int adDrawsThatAsk() const override { return 7; }

 private:
  void LevelCompleted();
};

}  // namespace outrider
