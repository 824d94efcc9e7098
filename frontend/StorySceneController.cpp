/*
 * Restores normal game speed when the scene starts, then waits for one of two buttons, each of
 * which requests the next scene.
 */
#include "frontend/StorySceneController.h"

#include "frontend/SavedKeys.h"
#include "platform/core/ComponentDefinition.h"
#include "platform/core/Runtime.h"

namespace outrider {

namespace {
const ComponentRegistration<StorySceneController> storySceneControllerRegistration("StorySceneController", [](auto& d) {
  d.field("loadingScreen", &StorySceneController::loadingScreen);
  d.operation("OnStartButtonClicked", &StorySceneController::OnStartButtonClicked);
  d.operation("BackToLevelSelect", &StorySceneController::BackToLevelSelect);
});
}  // namespace

// The time scale belongs to the runtime, so a value set by an earlier scene could otherwise carry
// over.
void StorySceneController::onFirstFrame() { runtime().setTimeScale(1.0f); }

void StorySceneController::OnStartButtonClicked() {
  // Shown before the load is requested, so it covers the wait.
  if (loadingScreen) loadingScreen->setShown(true);
  runtime().requestSceneLoad(saved::missionLevelScene(1, 1));
}

void StorySceneController::BackToLevelSelect() { runtime().requestSceneLoad("LevelSelectWorld1"); }

}  // namespace outrider
