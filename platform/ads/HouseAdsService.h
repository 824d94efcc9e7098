#pragma once
// The built-in ads service: every interstitial finishes loading a set time
// after its request (or fails to, when so configured) and shows a full-screen
// house advert whose close button appears after two seconds. Requests, shows
// and closes go to the event log. The back key closes it once it can be closed,
// and is swallowed while it cannot. Timing runs on real time, so a paused game
// still gets its advert.

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/ads/AdSettings.h"
#include "platform/ads/AdsService.h"
#include "platform/core/RuntimeService.h"
#include "platform/input/PointerLayer.h"
#include "platform/render/RenderOverlay.h"

namespace outrider {

class HouseAdsService : public RuntimeService, public AdsService, public RenderOverlay, public PointerLayer {
 public:
  static constexpr float kCloseButtonDelay = 2.0f;  // real seconds before the advert can be closed
  // What an input timeline's "press" names to reach the close button.
  static constexpr const char* kCloseControlName = "HouseAdvertClose";
  static constexpr const char* kRideOnControlName = "HouseAdvertRideOn";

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
  // The card's "RIDE ON": opens the game's store page and closes the advert.
  bool pressRideOn();

  void onFrameStart() override;

  // Over everything else on the screen.
  void drawOnScreen(Renderer& renderer) override;
  int overlayOrder() const override { return 1 << 20; }

  // While an advert is up it takes every pointer: nothing below is touched, and
  // a tap that goes down and up on the close button closes it.
  int pointerOrder() const override { return 1 << 20; }
  PointerHit hitTest(glm::vec2 screenPixel) override;
  void onBlockedPointerDown(int pointerId, glm::vec2 screenPixel) override;
  void onBlockedPointerUp(int pointerId, glm::vec2 screenPixel) override;
  std::optional<glm::vec2> findControl(std::string_view name) override;

  struct Advert;

 private:
  friend class HouseInterstitial;
  void startLoad(Advert& advert, const AdRequest& request);
  void show(const std::shared_ptr<Advert>& advert);
  void takeDown(const Advert& advert);
  void setOnScreen(bool onScreen);
  bool onCloseButton(glm::vec2 screenPixel) const;
  bool onRideOnButton(glm::vec2 screenPixel) const;
  void close();
  glm::vec2 screenSize() const;
  double now() const;

  AdSettings settings_;
  std::vector<std::weak_ptr<Advert>> adverts_;
  std::shared_ptr<Advert> shown_;
  double shownAt_ = 0.0;
  bool onScreen_ = false;
  Renderer* drawingWith_ = nullptr;
  std::optional<int> closePressedBy_;   // the pointer that went down on the close button
  std::optional<int> rideOnPressedBy_;  // the pointer that went down on "RIDE ON"
};

}  // namespace outrider
