/*
 * Opens or greys a mission level's button by the flag stored for its world and level, and loads
 * that level's scene on a click. The store is read once, at the first frame; clicks go by the
 * result kept in `unlocked`.
 */
#include "frontend/LevelButtonStandard.h"

#include "frontend/SavedKeys.h"
#include "platform/core/ComponentDefinition.h"
#include "platform/core/Runtime.h"
#include "platform/store/StoreService.h"
#include "platform/ui/Button.h"

namespace outrider {

namespace {
const ComponentRegistration<LevelButtonStandard> levelButtonStandardRegistration("LevelButtonStandard", [](auto& d) {
  d.field("levelNumber", &LevelButtonStandard::levelNumber);
  d.field("worldNumber", &LevelButtonStandard::worldNumber);
  d.field("loadingScreen", &LevelButtonStandard::loadingScreen);
  d.field("levelButton", &LevelButtonStandard::levelButton);
  d.field("unlocked", &LevelButtonStandard::unlocked);
  d.operation("OnLevelButtonClicked", &LevelButtonStandard::OnLevelButtonClicked);
});
}  // namespace

void LevelButtonStandard::onFirstFrame() {
  levelButton = object().find<Button>();
  LoadButtonState();
}

void LevelButtonStandard::LoadButtonState() {
  // World 1, level 3 reads the key "Levelw1l3", the same string the click later loads as a scene.
  // A missing key reads as 0 and locks the button.
  const int value = saved::read(StoreService::of(runtime()), saved::missionLevelUnlocked(worldNumber, levelNumber));
  // Only 1 and 0 mean anything; another value leaves the button as the scene set it.
  if (value != 0 && value != 1) return;
  unlocked = value == 1;
  if (levelButton) levelButton->interactable = unlocked;
}

void LevelButtonStandard::OnLevelButtonClicked() {
  // The operation can be called by name as well as by the button, so the lock is checked here too.
  if (!unlocked) return;
  if (loadingScreen) loadingScreen->setShown(true);
  runtime().requestSceneLoad(saved::missionLevelScene(worldNumber, levelNumber));
}

}  // namespace outrider
