// The game's own house advert: a side-on motorbike, the title and a call to
// ride, painted on the card that the built-in advert service draws.

#include "platform/ads/HouseAdvertView.h"
#include "platform/render/Font.h"

namespace outrider {
namespace {

const glm::vec4 kAccent{1.0f, 0.60f, 0.12f, 1.0f};  // orange
const glm::vec4 kText{0.97f, 0.97f, 0.98f, 1.0f};
const glm::vec4 kPanelDark{0.05f, 0.07f, 0.10f, 0.85f};
const glm::vec4 kGrey{0.55f, 0.58f, 0.62f, 1.0f};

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

// Laid out in reference pixels, like the card and its ride-on button.
void paintAdvert(Batch2D& batch, const HouseAdvertLayout& layout) {
  const float s = layout.scale;
  auto at = [s](const Rect2D& r) { return Rect2D{r.x * s, r.y * s, r.width * s, r.height * s}; };
  const Rect2D& card = layout.card;
  batch.rect(at({card.x, card.y + card.height * 0.62f, card.width, 8}), kAccent);
  drawBike(batch, glm::vec2(card.centre().x, card.y + card.height * 0.40f) * s, 260 * s);

  auto font = Font::standard(true);
  if (!font) return;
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
  const Rect2D& button = layout.rideOnButton;
  const Rect2D pill = at({button.x, button.y + 16, button.width, 64});
  batch.rect(pill, kAccent, 32 * s);
  TextStyle onPill = line;
  onPill.colour = kPanelDark;
  onPill.outline = 0;
  onPill.verticalAlign = TextVAlign::Middle;
  batch.text(*font, "RIDE ON", pill, onPill);
}

const bool painterSet = (setHouseAdvertPainter(paintAdvert), true);

}  // namespace
}  // namespace outrider
