#include "levels/GameManagerStandardLevel.h"

#include <string>

#include "combat/EnergyManager.h"
#include "frontend/SavedKeys.h"
#include "levels/LevelFields.h"
#include "levels/PostLevelPopUp.h"
#include "platform/core/ComponentDefinition.h"
#include "platform/core/Runtime.h"
#include "platform/store/StoreService.h"

namespace outrider {

namespace {
using Manager = GameManagerStandardLevel;
const ComponentRegistration<Manager> registration("GameManagerStandardLevel", [](ComponentDefinition<Manager>& d) {
  d.field("numberOfEnemies", &Manager::numberOfEnemies);
  d.field("playerBikes", &Manager::playerBikes);
  d.field("worldNumber", &Manager::worldNumber);
  d.field("levelToUnlock", &Manager::levelToUnlock);
  d.field("enemiesText", &Manager::enemiesText);
  d.field("energyManager", &Manager::energyManager);
  d.field("uiCanvas", &Manager::uiCanvas);
  d.field("gameOverCanvas", &Manager::gameOverCanvas);
  defineLevelObjects<Manager>(d);
  d.field("postLevelPopUp", &Manager::postLevelPopUp);
  d.field("pointsEarnedText", &Manager::pointsEarnedText);
  defineLevelRunState<Manager>(d);
  d.field("isGameOver", &Manager::isGameOver);
  defineLevelFlags<Manager>(d);
  d.operation("PlayerCollectedEnergy", &Manager::PlayerCollectedEnergy);
  defineLevelOperations<Manager>(d);
  d.operation("OnClickNextLevel_PostLevelPopUp", &Manager::OnClickNextLevel_PostLevelPopUp);
  d.operation("LoadLevelSelect", &Manager::LoadLevelSelect);
});
}  // namespace

void Manager::onWin() {
  saved::write(StoreService::of(runtime()), saved::missionLevelUnlocked(worldNumber, levelToUnlock), 1);
}

void Manager::OnClickNextLevel_PostLevelPopUp() { leavePanel("LoadLevelSelect"); }

void Manager::LoadLevelSelect() { runtime().requestSceneLoad("LevelSelectWorld" + std::to_string(worldNumber)); }

}  // namespace outrider
