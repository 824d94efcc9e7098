#pragma once
// The game's one contact with the advertising service: keeps an interstitial
// loading in the background and shows it when a level manager asks. Lives on
// the object "AdmobManager", which survives scene loads.

#include <memory>

#include "platform/ads/AdsService.h"
#include "platform/core/Component.h"

namespace outrider {

class AdMobManager : public Component {
 public:
  // Set by the start-up consent check and the consent panel; until then,
  // requests ask for non-personalised adverts.
  static bool hasUserConsentForPersonalizedAds;

  std::unique_ptr<Interstitial> interstitial;

  // The manager on the object named "AdmobManager", or null when there is none.
  static AdMobManager* find(Runtime& runtime);

  void onCreate() override;
  void onFirstFrame() override;
  void onDestroy() override;

  // Replaces the current interstitial with a new one and starts loading it.
  void RequestInterstitial();
  AdRequest CreateAdRequest() const;
  // Shows the loaded interstitial, or starts loading one if none is ready.
  void ShowInterstitial();
  // As ShowInterstitial: true when an advert was shown.
  bool ShowInterstitialAfterAction();
  void HandleInterstitialClosed();

 private:
  void dropInterstitial();
  int closedSubscription_ = 0;
  bool duplicate_ = false;  // came with a later load of its scene: removes itself
};

}  // namespace outrider
