#pragma once
// The consent panel: asks whether adverts may be personalised, keeps the
// answer in the store and sets the advertising manager's consent flag. Shown
// by the first scene when the stored answer is missing, invalid or for an
// older text, and from the main menu's privacy settings.

#include <string>

#include "platform/core/Component.h"

namespace outrider {

class Consent : public Component {
 public:
  int version = 1;  // of the consent text; raising it asks every player again
  Ref<SceneObject> consentPanel;
  // Links; left empty in scene data, they come from the settings.
  std::string privacyPolicyPartner1;
  std::string privacyPolicy;
  bool buttonClicked = false;  // the first answer of one showing wins

  void onCreate() override;
  void onFirstFrame() override;

  // First-time answers, from the first scene.
  void YESagreeButtonClicked();
  void NObuttonClicked();
  // Answers from the main menu's privacy settings.
  void YESagreeButtonClickedFromPrivacySettings();
  void NObuttonClickedFromPrivacySettings();

  bool ConsentDataIsCorrect() const;
  void RequestAdsUpdate();
  void OpenPrivacyPolicy();
  void OpenPrivacyPolicyPartner1();
  void OpenPrivacyPolicyPartner2() {}
  void SetClickedToFalse() { buttonClicked = false; }

  // Shows a consent panel (privacy settings) again, ready for a new answer.
  static void askAgain(SceneObject& panel);

 private:
  // Writes the answer and the flag; false when this showing was answered already.
  bool answer(bool agreed);
  void answerFirstTime(bool agreed);
  void answerFromPrivacySettings(bool agreed);
};

}  // namespace outrider
