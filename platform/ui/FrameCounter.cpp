/*
 * Draws the frame rate as a renderer overlay and measures it in the same call, so only frames in
 * which the readout is drawn are counted. Each draw first compares the store's settings version
 * with the last one seen, then counts the frame, then builds and submits the batch.
 */
#include "platform/ui/FrameCounter.h"

#include <cmath>

#include "platform/core/Runtime.h"
#include "platform/input/ScreenSpace.h"
#include "platform/render/Font.h"
#include "platform/render/Renderer.h"
#include "platform/store/StoreService.h"

namespace outrider {

namespace {
constexpr float kWindowSeconds = 0.5f;
// In reference pixels: the strip above the top corners' buttons (they start 20 px down).
constexpr Rect2D kArea{6, 1, 84, 18};
constexpr float kTextSize = 16.0f;
}  // namespace

FrameCounter::FrameCounter(Runtime& runtime)
    : RuntimeService(runtime, ServiceSlot::Interface), store_(runtime.service<StoreService>()) {
  runtime.service<Renderer>().addOverlay(*this);
}

Rect2D FrameCounter::area(glm::vec2 screenSize) {
  ScreenSpace space;
  space.size = screenSize;
  const glm::vec2 at = space.toScreen(kArea.min()), size = space.toScreen(kArea.size());
  return {at.x, at.y, size.x, size.y};
}

void FrameCounter::count(float realSeconds) {
  // The first frame shows its own rate at once; then each half second's average.
  if (shownRate_ == 0 && realSeconds > 0.0f) {
    shownRate_ = static_cast<int>(std::lround(1.0f / realSeconds));
    return;
  }
  ++frames_;
  windowSeconds_ += realSeconds;
  if (windowSeconds_ >= kWindowSeconds) {
    // Divides by the time really elapsed, which may overshoot the half second: 31 frames in 0.51 s
    // show 61.
    shownRate_ = static_cast<int>(std::lround(float(frames_) / windowSeconds_));
    frames_ = 0;
    windowSeconds_ = 0.0f;
  }
}

void FrameCounter::drawOnScreen(Renderer& renderer) {
  // The version seen starts at -1 and the store's at 0, so the first draw loads the setting. Any
  // settings change also restarts the count, so time spent switched off never enters an average.
  if (store_.settingsVersion() != settingsVersion_) {
    settingsVersion_ = store_.settingsVersion();
    on_ = store_.settings().frameCounter;
    frames_ = 0;
    windowSeconds_ = 0.0f;
    shownRate_ = 0;
  }
  if (!on_) return;
  const auto font = Font::standard(true);
  if (!font) return;
  count(runtime().time().realDeltaTime);
  const Rect2D box = area(glm::vec2(renderer.screenSize()));
  // Pixels per reference pixel: a box 36 pixels high gives 2, hence 32-pixel text.
  const float scale = box.height / kArea.height;
  text_ = std::to_string(shownRate_) + " FPS";
  batch_.clear();
  batch_.rect(box, {0.05f, 0.06f, 0.08f, 0.6f}, 4.0f * scale);
  TextStyle style;
  style.size = kTextSize * scale;
  style.align = TextAlign::Centre;
  style.verticalAlign = TextVAlign::Middle;
  style.colour = {0.96f, 0.97f, 1.0f, 1.0f};
  batch_.text(*font, text_, box, style);
  renderer.drawBatch(batch_, renderer.screenTransform());
}

}  // namespace outrider
