#pragma once
// The rider carousel: one character on show at a time, next and previous wrap
// around, and the choice is carried to the levels in SelectedCharacter.

#include <vector>

#include "platform/core/Component.h"

namespace outrider {

class Text;

class CharacterSelectScript : public Component {
 public:
  std::vector<Ref<SceneObject>> playerCharacters;
  int currentCharacterID = 0;
  int pointsAmount = 0;
  Ref<SceneObject> mainMenuGameMusic;
  Ref<Text> pointsText;

  void onFirstFrame() override;

  void ShowNextCharacter();
  void ShowPrevCharacter();
  void ShowCharacter(int characterID);
  void LoadNextScene();
  void LoadMainMenu();
  void InitPoints();
  void PlayMusic();

 private:
  void showOnly(int index, bool shown);
};

}  // namespace outrider
