/*
 * Sends the first level button to the story scene and the back button to the mode menu, after
 * restoring normal time and starting the menu music at the first frame.
 */
#include "frontend/FirstLevelButtonLoadStoryScene.h"

#include "frontend/MenuMusic.h"
#include "platform/core/ComponentDefinition.h"
#include "platform/core/Runtime.h"

namespace outrider {

namespace {
const ComponentRegistration<FirstLevelButtonLoadStoryScene> firstLevelButtonLoadStorySceneRegistration(
    "FirstLevelButtonLoadStoryScene", [](auto& d) {
      d.field("mainMenuGameMusic", &FirstLevelButtonLoadStoryScene::mainMenuGameMusic);
      d.operation("OnLevelButtonClicked", &FirstLevelButtonLoadStoryScene::OnLevelButtonClicked);
      d.operation("BackToMainMenu", &FirstLevelButtonLoadStoryScene::BackToMainMenu);
    });
}  // namespace

void FirstLevelButtonLoadStoryScene::onFirstFrame() {
  runtime().setTimeScale(1.0f);
  // The returned object replaces whatever the field held.
  mainMenuGameMusic = startMenuMusic(runtime());
}

// The story scene is requested directly, with no loading screen shown first.
void FirstLevelButtonLoadStoryScene::OnLevelButtonClicked() { runtime().requestSceneLoad("Story"); }

// Back from the level list is the mode menu.
void FirstLevelButtonLoadStoryScene::BackToMainMenu() { runtime().requestSceneLoad("GameMode"); }

}  // namespace outrider
