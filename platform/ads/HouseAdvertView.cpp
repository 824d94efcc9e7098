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
const glm::vec4 kAccent{1.0f, 0.60f, 0.12f, 1.0f};    // orange
const glm::vec4 kText{0.97f, 0.97f, 0.98f, 1.0f};
const glm::vec4 kPanelDark{0.05f, 0.07f, 0.10f, 0.85f};
const glm::vec4 kGrey{0.55f, 0.58f, 0.62f, 1.0f};

Rect2D scaled(const Rect2D& r, float s) { return {r.x * s, r.y * s, r.width * s, r.height * s}; }

// A side-on motorbike in flat shapes, centred on `at`, `size` wide.
void drawBike(Batch2D& batch, glm::vec2 at, float size) {
  float u = size / 100.0f;
  auto p = [&](float x, float y) { return at + glm::vec2(x, y) * u; };
  auto box = [&](float x, float y, float w, float h) { return Rect2D{p(x, y).x, p(x, y).y, w * u, h * u}; };
  batch.line(p(-34, 16), p(-4, 4), 6 * u, kGrey);                  // swing arm
  batch.line(p(34, 16), p(22, -18), 6 * u, kGrey);                  // forks
  batch.line(p(-6, 10), p(-38, 2), 5 * u, kGrey);                   // exhaust
  batch.rect(box(-12, -4, 26, 18), kPanelDark, 4 * u);              // engine
  batch.rect(box(-8, -18, 30, 14), kAccent, 7 * u);                 // tank
  batch.rect(box(-34, -14, 30, 8), kPanelDark, 4 * u);              // seat
  batch.triangle(p(-30, -14), p(-46, -20), p(-34, -4), kAccent);    // tail
  batch.line(p(18, -24), p(30, -22), 4 * u, kText);                 // handlebar
  batch.circle(p(27, -12), 4 * u, glm::vec4(1.0f, 0.85f, 0.3f, 1.0f));  // headlight
  for (float x : {-34.0f, 34.0f}) {
    batch.circle(p(x, 16), 17 * u, kPanelDark);
    batch.ring(p(x, 16), 17 * u, 7 * u, kText);
    batch.circle(p(x, 16), 4 * u, kAccent);
  }
}

}  // namespace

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

void drawHouseAdvert(Batch2D& batch, const HouseAdvertLayout& layout, float secondsShown, float closeDelay) {
  const float s = layout.scale;
  auto at = [s](const Rect2D& r) { return scaled(r, s); };
  batch.rect(at({0, 0, layout.reference.x, layout.reference.y}), kBackdrop);

  const Rect2D& card = layout.card;
  batch.rect(at({card.x - 4, card.y - 4, card.width + 8, card.height + 8}), kCardEdge, 28 * s);
  batch.rect(at(card), kCard, 24 * s);
  batch.rect(at({card.x, card.y + card.height * 0.62f, card.width, 8}), kAccent);
  drawBike(batch, glm::vec2(card.centre().x, card.y + card.height * 0.40f) * s, 260 * s);

  if (auto font = Font::standard(true)) {
    TextStyle title;
    title.size = 56 * s;
    title.colour = kText;
    title.align = TextAlign::Centre;
    title.outline = 2 * s;
    batch.text(*font, "NITRO OUTRIDER", at({card.x, card.y + 36, card.width, 70}), title);
    TextStyle line = title;
    line.size = 30 * s;
    batch.text(*font, "New worlds, arenas and islands to ride.", at({card.x, card.y + card.height * 0.66f, card.width, 40}),
               line);
    // The pill is drawn a little smaller than its 96-pixel touch target.
    Rect2D pill{layout.rideOnButton.x, layout.rideOnButton.y + 16, layout.rideOnButton.width, 64};
    batch.rect(at(pill), kAccent, 32 * s);
    TextStyle onPill = line;
    onPill.colour = kPanelDark;
    onPill.outline = 0;
    onPill.verticalAlign = TextVAlign::Middle;
    batch.text(*font, "RIDE ON", at(pill), onPill);
    TextStyle tag;
    tag.size = 22 * s;
    tag.colour = kGrey;
    batch.text(*font, "Advert", at({kMargin, kMargin + 4, 200, 30}), tag);
  }

  const Rect2D& close = layout.closeButton;
  glm::vec2 centre = close.centre() * s;
  float radius = close.width * 0.5f * s;
  if (secondsShown >= closeDelay) {
    batch.circle(centre, radius * 0.8f, kPanelDark);
    batch.ring(centre, radius * 0.8f, 4 * s, kText);
    batch.icon(Icon::Close, at({close.x + 24, close.y + 24, close.width - 48, close.height - 48}), kText);
  } else {
    float filled = std::clamp(secondsShown / closeDelay, 0.0f, 1.0f);
    batch.ring(centre, radius * 0.5f, 4 * s, kGrey);
    if (filled > 0) batch.arc(centre, radius * 0.5f, 4 * s, -90.0f, -90.0f + 360.0f * filled, kText);
  }
}

}  // namespace outrider
