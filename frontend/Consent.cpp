/*
 * Records the player's answer on personalised adverts. Both pairs of buttons end in answer(),
 * which writes the store and sets the flag AdMobManager reads for each request. The first-time
 * path then stores the text version and moves on to the splash scene, while the settings path
 * stays in the scene and renews the advert if the choice changed. buttonClicked guards both paths
 * and must be cleared before a panel can take another answer.
 */
#include "frontend/Consent.h"

#include "frontend/AdMobManager.h"
#include "frontend/SavedKeys.h"
#include "platform/core/ComponentDefinition.h"
#include "platform/core/Runtime.h"
#include "platform/core/SceneObject.h"
#include "platform/links/LinkOpener.h"
#include "platform/links/LinkSettings.h"
#include "platform/store/StoreService.h"

namespace outrider {

namespace {
const ComponentRegistration<Consent> consentRegistration("Consent", [](ComponentDefinition<Consent>& d) {
  d.field("version", &Consent::version);
  d.field("consentPanel", &Consent::consentPanel);
  d.field("privacyPolicyPartner1", &Consent::privacyPolicyPartner1);
  d.field("privacyPolicy", &Consent::privacyPolicy);
  d.field("buttonClicked", &Consent::buttonClicked);
  d.operation("YESagreeButtonClicked", &Consent::YESagreeButtonClicked);
  d.operation("NObuttonClicked", &Consent::NObuttonClicked);
  d.operation("YESagreeButtonClickedFromPrivacySettings", &Consent::YESagreeButtonClickedFromPrivacySettings);
  d.operation("NObuttonClickedFromPrivacySettings", &Consent::NObuttonClickedFromPrivacySettings);
  d.operation("RequestAdsUpdate", &Consent::RequestAdsUpdate);
  d.operation("OpenPrivacyPolicy", &Consent::OpenPrivacyPolicy);
  d.operation("OpenPrivacyPolicyPartner1", &Consent::OpenPrivacyPolicyPartner1);
  d.operation("OpenPrivacyPolicyPartner2", &Consent::OpenPrivacyPolicyPartner2);
  d.operation("SetClickedToFalse", &Consent::SetClickedToFalse);
});
}  // namespace

void Consent::onCreate() {
  LinkSettings links = LinkSettings::from(runtime().assets().settings());
  // Each link is filled separately, so scene data may set one and leave the other to the settings.
  if (privacyPolicy.empty()) privacyPolicy = links.privacyPolicy;
  if (privacyPolicyPartner1.empty()) privacyPolicyPartner1 = links.privacyPolicyPartner1;
}

void Consent::onFirstFrame() { buttonClicked = false; }

// Judges the stored answer only; whether a panel was ever answered is checked by
// ConsentCheckLoadScene.
bool Consent::ConsentDataIsCorrect() const {
  const KeyValueStore& store = StoreService::of(runtime());
  std::string info = saved::read(store, saved::ConsentInfo);
  if (info != "PA" && info != "NPA") return false;
  // The cast turns a negative value into a very large one, so a single comparison accepts just 0
  // and 1; -1 fails as 2 does.
  if (static_cast<unsigned>(saved::read(store, saved::Consent)) > 1u) return false;
  // Rejects an answer stored for a newer text than this one: with version 1, a stored 2 fails. An
  // older stored version passes here and is caught by ConsentCheckLoadScene.
  return version >= saved::read(store, saved::ConsentVersion);
}

bool Consent::answer(bool agreed) {
  if (buttonClicked) return false;
  buttonClicked = true;
  KeyValueStore& store = StoreService::of(runtime());
  saved::write(store, saved::Consent, agreed ? 1 : 0);
  saved::write(store, saved::ConsentInfo, agreed ? "PA" : "NPA");
  AdMobManager::hasUserConsentForPersonalizedAds = agreed;
  saved::write(store, saved::ConsentPopUpDisplayed, 1);
  return true;
}

// A repeated press stops at the first line, so the scene is requested once per showing. The
// version is stored and saved before the request, so the next start can accept the answer without
// asking.
void Consent::answerFirstTime(bool agreed) {
  if (!answer(agreed)) return;
  KeyValueStore& store = StoreService::of(runtime());
  saved::write(store, saved::ConsentVersion, version);
  store.save();
  if (consentPanel) consentPanel->setShown(false);
  runtime().requestSceneLoad("SplashScene");
}

void Consent::answerFromPrivacySettings(bool agreed) {
  // Read before answer() overwrites the flag; afterwards the old choice could no longer be
  // compared.
  const bool before = AdMobManager::hasUserConsentForPersonalizedAds;
  if (!answer(agreed)) return;
  StoreService::of(runtime()).save();
  if (consentPanel) consentPanel->setShown(false);
  // Going from no to yes replaces the interstitial; answering yes again keeps the one already
  // loading or loaded.
  if (before != agreed) RequestAdsUpdate();
}

void Consent::YESagreeButtonClicked() { answerFirstTime(true); }
void Consent::NObuttonClicked() { answerFirstTime(false); }
void Consent::YESagreeButtonClickedFromPrivacySettings() { answerFromPrivacySettings(true); }
void Consent::NObuttonClickedFromPrivacySettings() { answerFromPrivacySettings(false); }

// The choice is built into an advert request when it is made, so an interstitial requested earlier
// still carries the old one and has to be replaced. Without a manager there is nothing to replace.
void Consent::RequestAdsUpdate() {
  if (AdMobManager* manager = AdMobManager::find(runtime())) manager->RequestInterstitial();
}

void Consent::askAgain(SceneObject& panel) {
  panel.setShown(true);
  // The last answer left buttonClicked set; without this reset answer() would refuse and the panel
  // would stay open.
  if (Consent* consent = panel.findBelow<Consent>(true)) consent->SetClickedToFalse();
}

void Consent::OpenPrivacyPolicy() { LinkOpener::of(runtime()).open(privacyPolicy); }
void Consent::OpenPrivacyPolicyPartner1() { LinkOpener::of(runtime()).open(privacyPolicyPartner1); }

}  // namespace outrider
