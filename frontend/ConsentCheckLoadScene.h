#pragma once
// The first scene's start-up check: a complete, current consent answer moves
// on to the splash after half a second; otherwise the consent pop-up opens.

#include "platform/core/Component.h"

namespace outrider {

class Consent;

class ConsentCheckLoadScene : public Component {
 public:
  Ref<Consent> consent;
  Ref<SceneObject> consentPopUp;

  // The stored answer is read on creation, so the consent flag is set before
  // the advertising manager's first request at its first frame.
  void onCreate() override;
  void onFirstFrame() override;

  void LoadNextScene();

 private:
  bool answerIsCurrent_ = false;
};

}  // namespace outrider
