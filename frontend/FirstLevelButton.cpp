/*
 * Shows the loading screen and requests the first transport level, without looking at any saved
 * progress.
 */
#include "frontend/FirstLevelButton.h"

#include "frontend/SavedKeys.h"
#include "platform/core/ComponentDefinition.h"
#include "platform/core/Runtime.h"

namespace outrider {

namespace {
const ComponentRegistration<FirstLevelButton> firstLevelButtonRegistration("FirstLevelButton", [](auto& d) {
  d.field("loadingScreen", &FirstLevelButton::loadingScreen);
  d.operation("OnLevelButtonClicked", &FirstLevelButton::OnLevelButtonClicked);
});
}  // namespace

void FirstLevelButton::OnLevelButtonClicked() {
  // The loading screen is optional; without one the level is still requested.
  if (loadingScreen) loadingScreen->setShown(true);
  runtime().requestSceneLoad(saved::transportLevelScene("1"));
}

}  // namespace outrider
