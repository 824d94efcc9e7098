/*
 * Runs the rider choice screen. The first frame restores the clock, hides every character but the
 * first, shows the saved points and starts the menu music. Next and previous both go through
 * ShowCharacter, which keeps currentCharacterID in range, and LoadNextScene hands that index on
 * before asking for the world choice.
 */
#include "frontend/CharacterSelectScript.h"

#include "frontend/MenuMusic.h"
#include "frontend/SavedKeys.h"
#include "frontend/SelectedCharacter.h"
#include "platform/core/ComponentDefinition.h"
#include "platform/core/Runtime.h"
#include "platform/store/StoreService.h"
#include "platform/ui/Text.h"

namespace outrider {

namespace {
const ComponentRegistration<CharacterSelectScript> characterSelectScriptRegistration("CharacterSelectScript", [](auto& d) {
  d.field("playerCharacters", &CharacterSelectScript::playerCharacters);
  d.field("currentCharacterID", &CharacterSelectScript::currentCharacterID);
  d.field("pointsAmount", &CharacterSelectScript::pointsAmount);
  d.field("mainMenuGameMusic", &CharacterSelectScript::mainMenuGameMusic);
  d.field("pointsText", &CharacterSelectScript::pointsText);
  d.operation("ShowNextCharacter", &CharacterSelectScript::ShowNextCharacter);
  d.operation("ShowPrevCharacter", &CharacterSelectScript::ShowPrevCharacter);
  d.operation("ShowCharacter", &CharacterSelectScript::ShowCharacter);
  d.operation("LoadNextScene", &CharacterSelectScript::LoadNextScene);
  d.operation("LoadMainMenu", &CharacterSelectScript::LoadMainMenu);
});
}  // namespace

void CharacterSelectScript::onFirstFrame() {
  // The time scale outlives a scene, so one left while stopped would otherwise keep this one
  // stopped too.
  runtime().setTimeScale(1.0f);
  for (int i = 0; i < static_cast<int>(playerCharacters.size()); ++i) showOnly(i, false);
  showOnly(0, true);
  InitPoints();
  PlayMusic();
}

// Ignores an index outside the list and an empty entry, so callers need not check either.
void CharacterSelectScript::showOnly(int index, bool shown) {
  if (index < 0 || index >= static_cast<int>(playerCharacters.size())) return;
  if (SceneObject* character = playerCharacters[static_cast<size_t>(index)].get()) character->setShown(shown);
}

// Past either end it goes to the opposite end, however far past. With 4 characters, next from 3
// asks for 4 and gets 0; previous from 0 asks for -1 and gets 3. An empty list changes nothing.
void CharacterSelectScript::ShowCharacter(int characterID) {
  const int count = static_cast<int>(playerCharacters.size());
  if (count == 0) return;
  int index = characterID;
  if (index >= count)
    index = 0;
  else if (index < 0)
    index = count - 1;
  // The old one is hidden before the index changes, and the new one shown last, so a list of one
  // character still ends with it visible.
  showOnly(currentCharacterID, false);
  currentCharacterID = index;
  showOnly(currentCharacterID, true);
}

void CharacterSelectScript::ShowNextCharacter() { ShowCharacter(currentCharacterID + 1); }
void CharacterSelectScript::ShowPrevCharacter() { ShowCharacter(currentCharacterID - 1); }

void CharacterSelectScript::LoadNextScene() {
  SelectedCharacter::characterID = currentCharacterID;
  runtime().requestSceneLoad("WorldSelect");
}

void CharacterSelectScript::LoadMainMenu() { runtime().requestSceneLoad("MainMenu"); }

void CharacterSelectScript::InitPoints() {
  pointsAmount = saved::read(StoreService::of(runtime()), saved::Points);
  if (pointsText) pointsText->SetText(std::to_string(pointsAmount));
}

void CharacterSelectScript::PlayMusic() { mainMenuGameMusic = startMenuMusic(runtime()); }

}  // namespace outrider
