/*
 * Works out where the house advert's parts go and draws them. The layout is computed in reference
 * pixels from the screen's size, and its scale turns rectangles into screen pixels, both for
 * drawing and for callers that need the buttons on screen. Drawing is handed the layout and the
 * time shown, so the one thing kept between calls is the game's painter, shared by every advert.
 */
#include "platform/ads/HouseAdvertView.h"

#include <algorithm>

#include "platform/input/ScreenSpace.h"
#include "platform/render/Font.h"

namespace outrider {
namespace {

constexpr float kCloseSize = 96.0f;
constexpr float kMargin = 24.0f;

const glm::vec4 kBackdrop{0.03f, 0.05f, 0.08f, 0.86f};
const glm::vec4 kCard{0.10f, 0.27f, 0.55f, 1.0f};      // the player's blue
const glm::vec4 kCardEdge{0.30f, 0.55f, 0.90f, 1.0f};
const glm::vec4 kText{0.97f, 0.97f, 0.98f, 1.0f};
const glm::vec4 kPanelDark{0.05f, 0.07f, 0.10f, 0.85f};
const glm::vec4 kGrey{0.55f, 0.58f, 0.62f, 1.0f};

Rect2D scaled(const Rect2D& r, float s) { return {r.x * s, r.y * s, r.width * s, r.height * s}; }

// A function-local static is built on first use, so a painter can be set even while other files'
// globals are being constructed. It starts empty, which tests false.
HouseAdvertPainter& painter() {
  static HouseAdvertPainter installed;
  return installed;
}

}  // namespace

// On a 1920 x 1080 reference screen the card is 900 x 560 at (510, 260), the close button starts
// at x = 1920 - 24 - 96 = 1800, and the ride-on button is at (790, 692).
HouseAdvertLayout HouseAdvertLayout::forScreen(glm::vec2 screenPixels) {
  HouseAdvertLayout layout;
  ScreenSpace space{glm::max(screenPixels, glm::vec2(1.0f))};
  layout.scale = space.scale();
  layout.reference = space.referenceExtent();
  float w = layout.reference.x, h = layout.reference.y;
  float cardWidth = std::min(w - 2 * (kCloseSize + 2 * kMargin), 900.0f);
  float cardHeight = std::min(h - 2 * 80.0f, 560.0f);
  layout.card = {(w - cardWidth) * 0.5f, (h - cardHeight) * 0.5f, cardWidth, cardHeight};
  layout.closeButton = {w - kMargin - kCloseSize, kMargin, kCloseSize, kCloseSize};
  layout.rideOnButton = {layout.card.centre().x - 170, layout.card.y + cardHeight * 0.80f - 16, 340, 96};
  return layout;
}

Rect2D HouseAdvertLayout::closeButtonOnScreen() const { return scaled(closeButton, scale); }
Rect2D HouseAdvertLayout::rideOnButtonOnScreen() const { return scaled(rideOnButton, scale); }

void setHouseAdvertPainter(HouseAdvertPainter paint) { painter() = std::move(paint); }

void drawHouseAdvert(Batch2D& batch, const HouseAdvertLayout& layout, float secondsShown, float closeDelay) {
  const float s = layout.scale;
  auto at = [s](const Rect2D& r) { return scaled(r, s); };
  batch.rect(at({0, 0, layout.reference.x, layout.reference.y}), kBackdrop);

  const Rect2D& card = layout.card;
  // The edge is a larger card behind the card: 4 pixels more on each side, and a corner radius of
  // 24 + 4 = 28 so that the border keeps its width round the corners.
  batch.rect(at({card.x - 4, card.y - 4, card.width + 8, card.height + 8}), kCardEdge, 28 * s);
  batch.rect(at(card), kCard, 24 * s);
  if (painter()) painter()(batch, layout);

  if (auto font = Font::standard(true)) {
    TextStyle tag;
    tag.size = 22 * s;
    tag.colour = kGrey;
    batch.text(*font, "Advert", at({kMargin, kMargin + 4, 200, 30}), tag);
  }

  const Rect2D& close = layout.closeButton;
  glm::vec2 centre = close.centre() * s;
  float radius = close.width * 0.5f * s;
  // A delay of 0 takes this branch from the first moment, so the division below is not reached
  // with it.
  if (secondsShown >= closeDelay) {
    batch.circle(centre, radius * 0.8f, kPanelDark);
    batch.ring(centre, radius * 0.8f, 4 * s, kText);
    batch.icon(Icon::Close, at({close.x + 24, close.y + 24, close.width - 48, close.height - 48}), kText);
  } else {
    // After 0.5 of 2 seconds this is 0.25, and the arc runs from -90 to 0 degrees.
    float filled = std::clamp(secondsShown / closeDelay, 0.0f, 1.0f);
    batch.ring(centre, radius * 0.5f, 4 * s, kGrey);
    if (filled > 0) batch.arc(centre, radius * 0.5f, 4 * s, -90.0f, -90.0f + 360.0f * filled, kText);
  }
}

}  // namespace outrider
