#include "levels/training/GameManagerTrainingArea.h"

#include "levels/LevelFields.h"
#include "levels/training/TrainingObjectSpawner.h"
#include "platform/core/ComponentDefinition.h"
#include "platform/core/Runtime.h"

namespace outrider {

namespace {
using Manager = GameManagerTrainingArea;
const ComponentRegistration<Manager> registration("GameManagerTrainingArea", [](ComponentDefinition<Manager>& d) {
  d.field("numberOfEnemies", &Manager::numberOfEnemies);
  d.field("playerBikes", &Manager::playerBikes);
  d.field("enemiesText", &Manager::enemiesText);
  d.field("uiCanvas", &Manager::uiCanvas);
  defineLevelObjects<Manager>(d);
  d.field("trainingObjectSpawner", &Manager::trainingObjectSpawner);
  defineLevelRunState<Manager>(d);
  defineLevelFlags<Manager>(d);
  defineLevelOperations<Manager>(d);
  d.operation("OnClickNextLevel_PostLevelPopUp", &Manager::OnClickNextLevel_PostLevelPopUp);
  d.operation("LoadLevelSelect", &Manager::LoadLevelSelect);
});
}  // namespace

int Manager::enemiesAtStart() const {
  return trainingObjectSpawner ? trainingObjectSpawner->numberOfTrainingObjects : 0;
}

void Manager::RegisterEnemyDefeat() {
  if (levelCompleted) return;
  if (countDefeat()) LevelCompleted();
}

// No energy here: the counter stays up, only the controls go.
void Manager::LevelCompleted() {
  if (levelCompleted) return;
  levelCompleted = true;
  stopPlay();
  finishWinning();
}

void Manager::RespawnPlayer() {
  if (levelCompleted) return;
  RespawnBikeAtStart();
}

void Manager::OnClickNextLevel_PostLevelPopUp() { leavePanel("LoadLevelSelect"); }

// The training area belongs to no world: its "next" is the choice of mode.
void Manager::LoadLevelSelect() { runtime().requestSceneLoad("GameMode"); }

}  // namespace outrider
