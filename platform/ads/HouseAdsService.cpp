#include "platform/ads/HouseAdsService.h"

#include <algorithm>

#include "platform/ads/HouseAdvertView.h"
#include "platform/core/Runtime.h"
#include "platform/input/InputService.h"
#include "platform/links/LinkOpener.h"
#include "platform/links/LinkSettings.h"
#include "platform/render/Renderer.h"

namespace outrider {

enum class AdvertState { Idle, Loading, Loaded, Showing, Destroyed };

struct HouseAdsService::Advert {
  std::string adUnit;
  AdvertState state = AdvertState::Idle;
  double loadDoneAt = 0.0;
  std::vector<std::pair<int, Interstitial::ClosedHandler>> closedHandlers;
  int nextSubscription = 1;
};

// The game's handle on one advert; the service keeps the advert's state, so a
// handle destroyed from inside its own closed event leaves nothing dangling.
class HouseInterstitial : public Interstitial {
 public:
  HouseInterstitial(HouseAdsService& service, std::shared_ptr<HouseAdsService::Advert> advert)
      : service_(service), advert_(std::move(advert)) {}
  ~HouseInterstitial() override { release(); }

  void load(const AdRequest& request) override {
    if (advert_->state != AdvertState::Destroyed && advert_->state != AdvertState::Showing)
      service_.startLoad(*advert_, request);
  }
  bool isLoaded() const override { return advert_->state == AdvertState::Loaded; }
  void show() override {
    if (advert_->state == AdvertState::Loaded) service_.show(advert_);
  }
  void destroy() override {
    if (advert_->state == AdvertState::Showing) service_.takeDown(*advert_);
    release();
  }
  int subscribeClosed(ClosedHandler handler) override {
    if (advert_->state == AdvertState::Destroyed) return 0;
    int id = advert_->nextSubscription++;
    advert_->closedHandlers.emplace_back(id, std::move(handler));
    return id;
  }
  void unsubscribeClosed(int subscription) override {
    std::erase_if(advert_->closedHandlers, [&](const auto& entry) { return entry.first == subscription; });
  }

 private:
  // Touches only the advert: the service may already be gone when a handle dies.
  void release() {
    advert_->state = AdvertState::Destroyed;
    advert_->closedHandlers.clear();
  }
  HouseAdsService& service_;
  std::shared_ptr<HouseAdsService::Advert> advert_;
};

HouseAdsService::HouseAdsService(Runtime& runtime)
    : RuntimeService(runtime, ServiceSlot::Adverts), settings_(AdSettings::from(runtime.assets().settings())) {}

// The renderer may already be gone at shutdown, so it is not touched here.
HouseAdsService::~HouseAdsService() = default;

void HouseAdsService::initialise(std::function<void()> done) {
  if (done) done();
}

std::unique_ptr<Interstitial> HouseAdsService::createInterstitial(const std::string& adUnitId) {
  auto advert = std::make_shared<Advert>();
  advert->adUnit = adUnitId;
  std::erase_if(adverts_, [](const auto& weak) { return weak.expired(); });
  adverts_.push_back(advert);
  return std::make_unique<HouseInterstitial>(*this, std::move(advert));
}

double HouseAdsService::now() const { return runtime().time().realTime; }

void HouseAdsService::startLoad(Advert& advert, const AdRequest& request) {
  runtime().events().log("ad.request", {{"adUnit", advert.adUnit}, {"extras", request.extras}});
  // Asking again while a load runs keeps its finish time: a game that asks
  // often would otherwise push the advert back for ever.
  if (advert.state == AdvertState::Loading) return;
  advert.state = AdvertState::Loading;
  advert.loadDoneAt = now() + settings_.loadSeconds;
}

void HouseAdsService::onFrameStart() {
  if (shown_ && shown_->state != AdvertState::Showing) {  // its handle was dropped
    shown_.reset();
    setOnScreen(false);
  }
  // The back key belongs to the advert while it is up (the input runs first).
  if (advertShown() && runtime().service<InputService>().takeKeyPress(Key::Escape)) pressClose();
  for (const auto& weak : adverts_) {
    auto advert = weak.lock();
    if (advert && advert->state == AdvertState::Loading && now() >= advert->loadDoneAt)
      advert->state = settings_.failToLoad ? AdvertState::Idle : AdvertState::Loaded;
  }
}

void HouseAdsService::show(const std::shared_ptr<Advert>& advert) {
  if (advertShown()) return;  // one advert at a time
  advert->state = AdvertState::Showing;
  shown_ = advert;
  shownAt_ = now();
  setOnScreen(true);
  runtime().events().log("ad.show");
}

void HouseAdsService::takeDown(const Advert& advert) {
  if (shown_.get() != &advert) return;
  shown_.reset();
  setOnScreen(false);
}

// Drawn and taking pointers only while an advert is up; a run without a
// renderer draws nothing.
void HouseAdsService::setOnScreen(bool onScreen) {
  if (onScreen == onScreen_) return;
  onScreen_ = onScreen;
  InputService& input = runtime().service<InputService>();
  if (onScreen) {
    input.addLayer(*this);
    drawingWith_ = runtime().findService<Renderer>();
    if (drawingWith_) drawingWith_->addOverlay(*this);
  } else {
    input.removeLayer(*this);
    if (drawingWith_) drawingWith_->removeOverlay(*this);
    drawingWith_ = nullptr;
  }
}

void HouseAdsService::drawOnScreen(Renderer& renderer) {
  if (!advertShown()) return;
  Batch2D batch;
  drawHouseAdvert(batch, HouseAdvertLayout::forScreen(renderer.screenSize()), secondsShown(), kCloseButtonDelay);
  renderer.drawBatch(batch, renderer.screenTransform());
}

bool HouseAdsService::advertShown() const { return shown_ && shown_->state == AdvertState::Showing; }

float HouseAdsService::secondsShown() const { return advertShown() ? static_cast<float>(now() - shownAt_) : 0.0f; }

bool HouseAdsService::pressClose() {
  if (!closeButtonShown()) return false;
  close();
  return true;
}

bool HouseAdsService::pressRideOn() {
  if (!advertShown()) return false;
  LinkOpener::of(runtime()).open(LinkSettings::from(runtime().assets().settings()).appURL);
  close();
  return true;
}

void HouseAdsService::close() {
  // Kept alive here: a handler may destroy the interstitial that owns it.
  std::shared_ptr<Advert> closed = std::move(shown_);
  setOnScreen(false);
  closePressedBy_.reset();
  rideOnPressedBy_.reset();
  closed->state = AdvertState::Idle;
  runtime().events().log("ad.closed");
  // A handler may unsubscribe others or destroy the interstitial: call only
  // those still subscribed at their turn.
  std::vector<int> ids;
  for (const auto& entry : closed->closedHandlers) ids.push_back(entry.first);
  for (int id : ids) {
    auto& handlers = closed->closedHandlers;
    auto found = std::find_if(handlers.begin(), handlers.end(), [id](const auto& entry) { return entry.first == id; });
    if (found == handlers.end() || !found->second) continue;
    auto handler = found->second;
    handler();
  }
}

// Pointers arrive in the input's screen pixels.
glm::vec2 HouseAdsService::screenSize() const { return runtime().service<InputService>().screen().size; }

bool HouseAdsService::onCloseButton(glm::vec2 screenPixel) const {
  return closeButtonShown() && HouseAdvertLayout::forScreen(screenSize()).closeButtonOnScreen().contains(screenPixel);
}

bool HouseAdsService::onRideOnButton(glm::vec2 screenPixel) const {
  return advertShown() && HouseAdvertLayout::forScreen(screenSize()).rideOnButtonOnScreen().contains(screenPixel);
}

PointerHit HouseAdsService::hitTest(glm::vec2) { return advertShown() ? PointerHit::block() : PointerHit::miss(); }

void HouseAdsService::onBlockedPointerDown(int pointerId, glm::vec2 screenPixel) {
  if (onCloseButton(screenPixel)) closePressedBy_ = pointerId;
  if (onRideOnButton(screenPixel)) rideOnPressedBy_ = pointerId;
}

void HouseAdsService::onBlockedPointerUp(int pointerId, glm::vec2 screenPixel) {
  bool closeTapped = closePressedBy_ == pointerId && onCloseButton(screenPixel);
  bool rideOnTapped = rideOnPressedBy_ == pointerId && onRideOnButton(screenPixel);
  if (closePressedBy_ == pointerId) closePressedBy_.reset();
  if (rideOnPressedBy_ == pointerId) rideOnPressedBy_.reset();
  if (closeTapped) pressClose();
  if (rideOnTapped) pressRideOn();
}

std::optional<glm::vec2> HouseAdsService::findControl(std::string_view name) {
  if (name == kCloseControlName && closeButtonShown())
    return HouseAdvertLayout::forScreen(screenSize()).closeButtonOnScreen().centre();
  if (name == kRideOnControlName && advertShown())
    return HouseAdvertLayout::forScreen(screenSize()).rideOnButtonOnScreen().centre();
  return std::nullopt;
}

AdsService& adsService(Runtime& runtime) {
  if (auto* installed = runtime.findService<AdsService>()) return *installed;
  return runtime.service<HouseAdsService>();
}

}  // namespace outrider
