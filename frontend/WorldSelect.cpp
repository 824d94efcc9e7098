/*
 * Sets normal game speed and starts the menu music at the first frame; after that each button only
 * requests a scene by name.
 */
#include "frontend/WorldSelect.h"

#include "frontend/MenuMusic.h"
#include "platform/core/ComponentDefinition.h"
#include "platform/core/Runtime.h"

namespace outrider {

namespace {
const ComponentRegistration<WorldSelect> worldSelectRegistration("WorldSelect", [](ComponentDefinition<WorldSelect>& d) {
  d.field("mainMenuGameMusic", &WorldSelect::mainMenuGameMusic);
  d.operation("PlayWorld1", &WorldSelect::PlayWorld1);
  d.operation("PlayWorld2", &WorldSelect::PlayWorld2);
  d.operation("BackToCharacterSelect", &WorldSelect::BackToCharacterSelect);
});
}  // namespace

void WorldSelect::onFirstFrame() {
  // The scale is held by the runtime, so this screen does not rely on what the previous scene
  // left.
  runtime().setTimeScale(1.0f);
  // Replaces whatever the scene data put in this field.
  mainMenuGameMusic = startMenuMusic(runtime());
}

void WorldSelect::PlayWorld1() { runtime().requestSceneLoad("LevelSelectWorld1"); }
void WorldSelect::PlayWorld2() { runtime().requestSceneLoad("LevelSelectWorld2"); }
void WorldSelect::BackToCharacterSelect() { runtime().requestSceneLoad("CharacterSelect"); }

}  // namespace outrider
