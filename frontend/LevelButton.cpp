/*
 * Reads a level's unlock flag from the store at the first frame, and lets a click load the level's
 * scene if the flag is set. The click trusts the `unlocked` field and does not read the store
 * again, so LoadButtonState must run after a change for the button to follow it.
 */
#include "frontend/LevelButton.h"

#include "frontend/SavedKeys.h"
#include "platform/core/ComponentDefinition.h"
#include "platform/core/Runtime.h"
#include "platform/store/StoreService.h"
#include "platform/ui/UiImage.h"

namespace outrider {

namespace {
const ComponentRegistration<LevelButton> levelButtonRegistration("LevelButton", [](auto& d) {
  d.field("unlockSprite", &LevelButton::unlockSprite);
  d.field("buttonText", &LevelButton::buttonText);
  d.field("loadingScreen", &LevelButton::loadingScreen);
  d.field("levelNumPrefs", &LevelButton::levelNumPrefs);
  d.field("unlocked", &LevelButton::unlocked);
  d.field("buttonImage", &LevelButton::buttonImage);
  d.operation("LoadButtonState", &LevelButton::LoadButtonState);
  d.operation("OnLevelButtonClicked", &LevelButton::OnLevelButtonClicked);
});
}  // namespace

void LevelButton::onFirstFrame() {
  // Must come before LoadButtonState, which puts the unlocked icon on this image.
  buttonImage = object().find<UiImage>();
  LoadButtonState();
}

void LevelButton::LoadButtonState() {
  const int stored = saved::read(StoreService::of(runtime()), saved::transportLevelUnlocked(levelNumPrefs));
  // Only 1 and 0 mean anything; another value leaves the button as the scene set it.
  if (stored == 1) {
    unlocked = true;
    if (buttonImage) buttonImage->icon = unlockSprite;
    if (buttonText) buttonText->setShown(true);
  } else if (stored == 0) {
    // An absent key also reads as 0, so it locks a button the scene had set unlocked. Icon and
    // text are left as they are.
    unlocked = false;
  }
}

void LevelButton::OnLevelButtonClicked() {
  if (!unlocked) return;
  if (loadingScreen) loadingScreen->setShown(true);
  runtime().requestSceneLoad(saved::transportLevelScene(levelNumPrefs));
}

}  // namespace outrider
