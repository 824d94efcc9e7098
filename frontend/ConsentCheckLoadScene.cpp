/*
 * Decides at start-up whether the consent question can be skipped. onCreate checks the stored
 * answer and, if it is current, passes it to AdMobManager; the first frame then either moves on
 * after a short delay or shows the pop-up, whose answer loads the next scene instead.
 */
#include "frontend/ConsentCheckLoadScene.h"

#include "frontend/AdMobManager.h"
#include "frontend/Consent.h"
#include "frontend/SavedKeys.h"
#include "platform/core/ComponentDefinition.h"
#include "platform/core/Runtime.h"
#include "platform/store/StoreService.h"

namespace outrider {

namespace {
const ComponentRegistration<ConsentCheckLoadScene> consentCheckLoadSceneRegistration("ConsentCheckLoadScene", [](auto& d) {
  d.field("consent", &ConsentCheckLoadScene::consent);
  d.field("consentPopUp", &ConsentCheckLoadScene::consentPopUp);
  d.operation("LoadNextScene", &ConsentCheckLoadScene::LoadNextScene);
});
constexpr float kSkipDelay = 0.5f;
}  // namespace

void ConsentCheckLoadScene::onCreate() {
  const KeyValueStore& store = StoreService::of(runtime());
  // Without a consent object the test stops before using it. The two version checks together
  // demand equality: for version 2, a stored 1 fails here and a stored 3 fails in
  // ConsentDataIsCorrect.
  answerIsCurrent_ = consent && saved::read(store, saved::ConsentPopUpDisplayed) != 0 &&
                     consent->ConsentDataIsCorrect() && saved::read(store, saved::ConsentVersion) >= consent->version;
  if (answerIsCurrent_) AdMobManager::hasUserConsentForPersonalizedAds = saved::read(store, saved::Consent) == 1;
}

void ConsentCheckLoadScene::onFirstFrame() {
  if (answerIsCurrent_) {
    callLater("LoadNextScene", kSkipDelay);
  } else if (consentPopUp) {
    consentPopUp->setShown(true);
  }
}

void ConsentCheckLoadScene::LoadNextScene() { runtime().requestSceneLoad("SplashScene"); }

}  // namespace outrider
