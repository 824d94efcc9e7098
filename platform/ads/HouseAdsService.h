#pragma once
// The built-in ads service: every interstitial finishes loading a set time
// after its request (or fails to, when so configured) and shows a full-screen
// house advert whose close button appears after two seconds. Requests, shows
// and closes go to the event log. Timing runs on real time, so a paused game
// still gets its advert.

#include <memory>
#include <string>
#include <vector>

#include "platform/ads/AdSettings.h"
#include "platform/ads/AdsService.h"
#include "platform/core/RuntimeService.h"
#include "platform/render/RenderOverlay.h"

namespace outrider {

class HouseAdsService : public RuntimeService, public AdsService, public RenderOverlay {
 public:
  static constexpr float kCloseButtonDelay = 2.0f;  // real seconds before the advert can be closed

  explicit HouseAdsService(Runtime& runtime);
  ~HouseAdsService() override;

  void initialise(std::function<void()> done) override;
  std::unique_ptr<Interstitial> createInterstitial(const std::string& adUnitId) override;

  AdSettings& settings() { return settings_; }

  // The advert on screen.
  bool advertShown() const;
  float secondsShown() const;
  bool closeButtonShown() const { return advertShown() && secondsShown() >= kCloseButtonDelay; }
  // What the close button does; false (nothing happens) while it is not shown.
  bool pressClose();

  void onFrameStart() override;

  // Over everything else on the screen.
  void drawOnScreen(Renderer& renderer) override;
  int overlayOrder() const override { return 1 << 20; }

  struct Advert;

 private:
  friend class HouseInterstitial;
  void startLoad(Advert& advert, const AdRequest& request);
  void show(const std::shared_ptr<Advert>& advert);
  void takeDown(const Advert& advert);
  void setOnScreen(bool onScreen);
  double now() const;

  AdSettings settings_;
  std::vector<std::weak_ptr<Advert>> adverts_;
  std::shared_ptr<Advert> shown_;
  double shownAt_ = 0.0;
  Renderer* drawingWith_ = nullptr;
};

}  // namespace outrider
