/*
 * Gives the shared combat level its mission ending: a win unlocks a level in the store, and
 * leaving the panel leads back to the level list of the same world. The base class calls onWin
 * while it handles the win, and the panel's button later goes through leavePanel to
 * LoadLevelSelect. Both ends use worldNumber, so the unlocked level and the list shown belong
 * together.
 */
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
const ComponentRegistration<GameManagerStandardLevel> gameManagerStandardLevelRegistration(
    "GameManagerStandardLevel", [](ComponentDefinition<GameManagerStandardLevel>& d) {
      d.field("numberOfEnemies", &GameManagerStandardLevel::numberOfEnemies);
      d.field("playerBikes", &GameManagerStandardLevel::playerBikes);
      d.field("worldNumber", &GameManagerStandardLevel::worldNumber);
      d.field("levelToUnlock", &GameManagerStandardLevel::levelToUnlock);
      d.field("enemiesText", &GameManagerStandardLevel::enemiesText);
      d.field("energyManager", &GameManagerStandardLevel::energyManager);
      d.field("uiCanvas", &GameManagerStandardLevel::uiCanvas);
      d.field("gameOverCanvas", &GameManagerStandardLevel::gameOverCanvas);
      // Members shared with other level managers are described by helper templates, placed between
      // this class's own fields.
      defineLevelObjects<GameManagerStandardLevel>(d);
      d.field("postLevelPopUp", &GameManagerStandardLevel::postLevelPopUp);
      d.field("pointsEarnedText", &GameManagerStandardLevel::pointsEarnedText);
      defineLevelRunState<GameManagerStandardLevel>(d);
      d.field("isGameOver", &GameManagerStandardLevel::isGameOver);
      defineLevelFlags<GameManagerStandardLevel>(d);
      d.operation("PlayerCollectedEnergy", &GameManagerStandardLevel::PlayerCollectedEnergy);
      defineLevelOperations<GameManagerStandardLevel>(d);
      d.operation("OnClickNextLevel_PostLevelPopUp", &GameManagerStandardLevel::OnClickNextLevel_PostLevelPopUp);
      // Registered because the next-level button hands this name to leavePanel as a string;
      // renaming one means renaming both.
      d.operation("LoadLevelSelect", &GameManagerStandardLevel::LoadLevelSelect);
    });
}  // namespace

void GameManagerStandardLevel::onWin() {
  // Written at the win rather than on the button, so quitting from the panel keeps the unlock.
  // Winning again writes the same 1 and changes nothing.
  saved::write(StoreService::of(runtime()), saved::missionLevelUnlocked(worldNumber, levelToUnlock), 1);
}

void GameManagerStandardLevel::OnClickNextLevel_PostLevelPopUp() { leavePanel("LoadLevelSelect"); }

void GameManagerStandardLevel::LoadLevelSelect() {
  // The scene name is built from the number, so worldNumber 2 asks for LevelSelectWorld2 and each
  // world used needs a scene named this way.
  runtime().requestSceneLoad("LevelSelectWorld" + std::to_string(worldNumber));
}

}  // namespace outrider
