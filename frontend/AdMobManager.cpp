#include "frontend/AdMobManager.h"

#include "platform/ads/AdSettings.h"
#include "platform/core/ComponentDefinition.h"
#include "platform/core/Runtime.h"

namespace outrider {

bool AdMobManager::hasUserConsentForPersonalizedAds = false;

namespace {
const ComponentRegistration<AdMobManager> adMobManagerRegistration("AdMobManager", [](ComponentDefinition<AdMobManager>& d) {
  d.operation("RequestInterstitial", &AdMobManager::RequestInterstitial);
  d.operation("ShowInterstitial", &AdMobManager::ShowInterstitial);
  d.operation("ShowInterstitialAfterAction", &AdMobManager::ShowInterstitialAfterAction);
});
}  // namespace

AdMobManager* AdMobManager::find(Runtime& runtime) {
  SceneObject* holder = runtime.findByName("AdmobManager");
  return holder ? holder->find<AdMobManager>() : nullptr;
}

void AdMobManager::onCreate() {
  // A manager kept from an earlier scene lives for the whole run: a newcomer
  // from loading that scene again gives way to it. Two newcomers of one scene
  // do not give way to each other, so adverts never vanish altogether.
  for (Component* other : runtime().components()) {
    if (other != this && dynamic_cast<AdMobManager*>(other) && !other->object().isDestroyed() &&
        other->object().survivesSceneLoad()) {
      duplicate_ = true;
      runtime().destroy(object());
      return;
    }
  }
  object().keepAcrossSceneLoads();
}

void AdMobManager::onFirstFrame() {
  if (duplicate_) return;
  adsService(runtime()).initialise([] {});
  RequestInterstitial();
}

void AdMobManager::onDestroy() { dropInterstitial(); }

void AdMobManager::dropInterstitial() {
  if (!interstitial) return;
  interstitial->unsubscribeClosed(closedSubscription_);
  interstitial->destroy();
  interstitial.reset();
}

void AdMobManager::RequestInterstitial() {
  dropInterstitial();
  // The ad-unit identifier is fixed for the build: a setting, not scene data.
  const std::string adUnit = AdSettings::from(runtime().assets().settings()).interstitialAdUnit;
  interstitial = adsService(runtime()).createInterstitial(adUnit);
  closedSubscription_ = interstitial->subscribeClosed([this] { HandleInterstitialClosed(); });
  interstitial->load(CreateAdRequest());
}

AdRequest AdMobManager::CreateAdRequest() const {
  AdRequestBuilder builder;
  if (!hasUserConsentForPersonalizedAds) builder.addExtra("npa", "1");  // non-personalised adverts
  return builder.build();
}

void AdMobManager::ShowInterstitial() { ShowInterstitialAfterAction(); }

bool AdMobManager::ShowInterstitialAfterAction() {
  // Asked before the first frame made one: start one rather than fail.
  if (!interstitial) {
    RequestInterstitial();
    return false;
  }
  if (interstitial->isLoaded()) {
    interstitial->show();
    return true;
  }
  interstitial->load(CreateAdRequest());
  return false;
}

void AdMobManager::HandleInterstitialClosed() { RequestInterstitial(); }

}  // namespace outrider
