// Simple icons drawn from the 2D shapes on a 24-unit grid, centred in their box.

#include <cmath>

#include <glm/gtc/constants.hpp>

#include "platform/render/Batch2D.h"

namespace outrider {

// Each case gives its shapes as offsets from the box's centre, with y growing downward (ArrowUp
// has its tip at y = -10), and the helpers below scale them by u. The shorter side sets the scale:
// a 48 by 30 box gives u = 30 / 24 = 1.25, so the icon keeps its proportions and the spare width
// is split between left and right. Later shapes are drawn over earlier ones, which matters where a
// case changes colour.
void Batch2D::icon(Icon kind, const Rect2D& box, glm::vec4 colour) {
  const float u = std::min(box.width, box.height) / 24.0f;
  // A box with a zero or negative side draws nothing, so no shape below gets a negative size or
  // radius.
  if (u <= 0.0f) return;
  const glm::vec2 c = box.centre();
  auto p = [&](float x, float y) { return c + glm::vec2(x, y) * u; };
  // Here x and y are the corner with the smallest coordinates, not the middle. Pause's first bar
  // starts at -7 and is 5 wide, so it ends at -2, mirrored by the second bar from 2 to 7.
  auto r = [&](float x, float y, float w, float h, float radius = 0.0f) {
    rect({c.x + x * u, c.y + y * u, w * u, h * u}, colour, radius * u);
  };
  auto ln = [&](float x0, float y0, float x1, float y1, float w = 2.5f) { line(p(x0, y0), p(x1, y1), w * u, colour); };
  auto tri = [&](float x0, float y0, float x1, float y1, float x2, float y2) {
    triangle(p(x0, y0), p(x1, y1), p(x2, y2), colour);
  };
  const float stroke = 2.5f;

  switch (kind) {
    case Icon::Pause:
      r(-7, -8, 5, 16, 1);
      r(2, -8, 5, 16, 1);
      break;
    case Icon::Play:
      tri(-6, -9, 9, 0, -6, 9);
      break;
    case Icon::Close:
      ln(-7, -7, 7, 7, 3);
      ln(-7, 7, 7, -7, 3);
      break;
    case Icon::Check:
      // Both strokes use (-3, 6) as an end, so the tick has no gap at its corner.
      ln(-8, 1, -3, 6, 3);
      ln(-3, 6, 8, -6, 3);
      break;
    case Icon::Plus:
      ln(-8, 0, 8, 0, 3);
      ln(0, -8, 0, 8, 3);
      break;
    case Icon::Minus:
      ln(-8, 0, 8, 0, 3);
      break;
    case Icon::Menu:
      for (float y : {-6.0f, 0.0f, 6.0f}) ln(-8, y, 8, y, stroke);
      break;
    case Icon::ArrowLeft:
      tri(-10, 0, 1, -9, 1, 9);
      r(0, -3.5f, 9, 7, 1);
      break;
    case Icon::ArrowRight:
      tri(10, 0, -1, 9, -1, -9);
      r(-9, -3.5f, 9, 7, 1);
      break;
    case Icon::ArrowUp:
      tri(0, -10, 9, 1, -9, 1);
      r(-3.5f, 0, 7, 9, 1);
      break;
    case Icon::ArrowDown:
      tri(0, 10, -9, -1, 9, -1);
      r(-3.5f, -9, 7, 9, 1);
      break;
    case Icon::Restart:
      // The sweep from -40 to 250 covers 290 degrees and leaves 70 open, which makes the circle
      // read as a turning arrow.
      arc(c, 8 * u, stroke * u, -40, 250, colour);
      tri(3, -12, 11, -7, 3, -2);
      break;
    case Icon::Home:
      tri(0, -10, 10, -1, -10, -1);
      r(-7, -2, 14, 11, 1);
      break;
    case Icon::Settings: {
      ring(c, 6.5f * u, 4 * u, colour);
      for (int i = 0; i < 8; ++i) {
        const float a = glm::two_pi<float>() * float(i) / 8.0f;
        // Eight teeth, 45 degrees apart. They start at radius 6, inside the ring's 6.5, so that
        // they join it; i = 2 runs from (0, 6) to (0, 9.5).
        ln(std::cos(a) * 6, std::sin(a) * 6, std::cos(a) * 9.5f, std::sin(a) * 9.5f, 3.5f);
      }
      break;
    }
    case Icon::Camera:
      r(-10, -5, 20, 14, 2);
      r(-4, -9, 8, 5, 1);
      // The lens is black whatever the icon's colour, but its alpha follows colour.a, so it fades
      // together with the body.
      ring(p(0, 2), 4.5f * u, 2 * u, glm::vec4(0, 0, 0, 0.55f * colour.a));
      break;
    case Icon::Lock:
      arc(p(0, -3), 5 * u, stroke * u, 180, 360, colour);
      // The legs carry on from the arc's ends at x = -5 and 5 down to y = 0, where the body
      // begins.
      ln(-5, -3, -5, 0, stroke);
      ln(5, -3, 5, 0, stroke);
      r(-8, 0, 16, 10, 2);
      break;
    case Icon::Star: {
      glm::vec2 pts[10];
      for (int i = 0; i < 10; ++i) {
        // Starts straight up and steps by 36 degrees, with outer and inner corners taking turns.
        const float a = -glm::half_pi<float>() + glm::pi<float>() * float(i) / 5.0f;
        const float radius = (i % 2 == 0) ? 10.5f : 4.5f;
        // The shift by 1 balances the height: the top corner lies at -10.5 + 1 = -9.5 and the
        // lowest ones at 10.5 * sin(54°) + 1, about 9.5.
        pts[i] = p(std::cos(a) * radius, std::sin(a) * radius + 1);
      }
      // The fan turns around the star's own centre, so the notches stay open; % 10 joins the last
      // corner to the first.
      for (int i = 0; i < 10; ++i) triangle(p(0, 1), pts[i], pts[(i + 1) % 10], colour);
      break;
    }
    case Icon::Heart:
      circle(p(-4.5f, -3), 5 * u, colour);
      circle(p(4.5f, -3), 5 * u, colour);
      // The upper corners sit where the circles' outer edges are at y = -1.5: 4.5 + sqrt(25 -
      // 2.25) is about 9.27, so the outline runs on smoothly.
      tri(-9.3f, -1.5f, 9.3f, -1.5f, 0, 9.5f);
      break;
    case Icon::Shield:
      r(-8, -10, 16, 9, 2);
      tri(-8, -2, 8, -2, 0, 10);
      break;
    case Icon::SoundOn:
    case Icon::SoundOff:
      r(-10, -3.5f, 5, 7);
      tri(-6, -3.5f, 1, -9, 1, 9);
      // Shares the edge from (-6, -3.5) to (1, 9) with the triangle before it; together they form
      // the speaker's cone.
      tri(-6, -3.5f, 1, 9, -6, 3.5f);
      if (kind == Icon::SoundOn) {
        arc(p(1, 0), 5 * u, 2 * u, -50, 50, colour);
        arc(p(1, 0), 9 * u, 2 * u, -50, 50, colour);
      } else {
        ln(4, -4, 10, 4, 2.5f);
        ln(4, 4, 10, -4, 2.5f);
      }
      break;
    case Icon::MusicOn:
    case Icon::MusicOff:
      circle(p(-4, 6), 3.5f * u, colour);
      ln(-1, 6, -1, -9, 2.2f);
      ln(-1, -9, 7, -6, 3);
      if (kind == Icon::MusicOff) ln(-10, -10, 10, 10, 2.5f);
      break;
    case Icon::Crosshair:
      ring(c, 8 * u, 2 * u, colour);
      ln(0, -11, 0, -5, 2);
      ln(0, 5, 0, 11, 2);
      ln(-11, 0, -5, 0, 2);
      ln(5, 0, 11, 0, 2);
      circle(c, 1.5f * u, colour);
      break;
    case Icon::Missile:
      ln(-6, 6, 4, -4, 4.5f);
      tri(3, -7.5f, 10, -10, 7.5f, -3);
      tri(-9, 3, -4, 2, -6, 8);
      // The other fin mirrored across the missile's axis, (x, y) to (-y, -x); change both
      // together.
      tri(-3, 9, -2, 4, -8, 6);
      break;
    case Icon::Nitro:
      tri(2, -11, -7, 2, 0, 1);
      tri(0, 1, -7, 2, 1, -1);
      // This pair is the first two triangles turned by half a turn (both signs flipped), so an
      // edit there needs the same edit here.
      tri(-2, 11, 7, -2, 0, -1);
      tri(0, -1, 7, -2, -1, 1);
      break;
    case Icon::Brake:
      ring(c, 7 * u, stroke * u, colour);
      arc(c, 10.5f * u, 2 * u, 135, 225, colour);
      arc(c, 10.5f * u, 2 * u, -45, 45, colour);
      r(-1.25f, -4, 2.5f, 5, 1);
      circle(p(0, 3.5f), 1.4f * u, colour);
      break;
    case Icon::Fuel:
      r(-8, -9, 11, 18, 1.5f);
      r(-6, -7, 7, 5, 0.5f);
      ln(3, -4, 7, -1, 2);
      ln(7, -1, 7, 6, 2);
      break;
    case Icon::Coin:
      circle(c, 9 * u, colour);
      ring(c, 6 * u, 1.5f * u, glm::vec4(0, 0, 0, 0.35f * colour.a));
      break;
    case Icon::Info:
      ring(c, 10 * u, 2 * u, colour);
      circle(p(0, -5), 1.6f * u, colour);
      r(-1.25f, -2, 2.5f, 8, 1);
      break;
  }
}

}  // namespace outrider
