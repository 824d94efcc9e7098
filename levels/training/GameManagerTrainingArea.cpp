/*
 * Takes the training area from its first target to its panel. The spawner gives the starting
 * count, each beaten target reports here, and the last one completes the level. From then on a
 * single flag turns away further defeats, completions and respawns, while the panel's next button
 * leads to the mode menu.
 */
#include "levels/training/GameManagerTrainingArea.h"

#include "levels/LevelFields.h"
#include "levels/training/TrainingObjectSpawner.h"
#include "platform/core/ComponentDefinition.h"
#include "platform/core/Runtime.h"

namespace outrider {

namespace {
const ComponentRegistration<GameManagerTrainingArea> gameManagerTrainingAreaRegistration(
    "GameManagerTrainingArea", [](ComponentDefinition<GameManagerTrainingArea>& d) {
      d.field("numberOfEnemies", &GameManagerTrainingArea::numberOfEnemies);
      d.field("playerBikes", &GameManagerTrainingArea::playerBikes);
      d.field("enemiesText", &GameManagerTrainingArea::enemiesText);
      d.field("uiCanvas", &GameManagerTrainingArea::uiCanvas);
      defineLevelObjects<GameManagerTrainingArea>(d);
      d.field("trainingObjectSpawner", &GameManagerTrainingArea::trainingObjectSpawner);
      defineLevelRunState<GameManagerTrainingArea>(d);
      defineLevelFlags<GameManagerTrainingArea>(d);
      defineLevelOperations<GameManagerTrainingArea>(d);
      d.operation("OnClickNextLevel_PostLevelPopUp", &GameManagerTrainingArea::OnClickNextLevel_PostLevelPopUp);
      d.operation("LoadLevelSelect", &GameManagerTrainingArea::LoadLevelSelect);
    });
}  // namespace

// The spawner settles its number on creation, so it is ready before any first frame; without a
// spawner the count is zero.
int GameManagerTrainingArea::enemiesAtStart() const {
  return trainingObjectSpawner ? trainingObjectSpawner->numberOfTrainingObjects : 0;
}

void GameManagerTrainingArea::RegisterEnemyDefeat() {
  if (levelCompleted) return;
  // A true result means that no target is left.
  if (countDefeat()) LevelCompleted();
}

// No energy here: the counter stays up, only the controls go.
void GameManagerTrainingArea::LevelCompleted() {
  if (levelCompleted) return;
  // Set before play is stopped, so a call arriving during the steps below finds the level already
  // complete.
  levelCompleted = true;
  stopPlay();
  finishWinning();
}

void GameManagerTrainingArea::RespawnPlayer() {
  if (levelCompleted) return;
  RespawnBikeAtStart();
}

// The text must match the name of the operation registered above.
void GameManagerTrainingArea::OnClickNextLevel_PostLevelPopUp() { leavePanel("LoadLevelSelect"); }

// The training area belongs to no world: its "next" is the choice of mode.
void GameManagerTrainingArea::LoadLevelSelect() { runtime().requestSceneLoad("GameMode"); }

}  // namespace outrider
