#pragma once
// The look of the house advert: a full-screen panel over the game with the
// close button in the top-right corner, where a thumb finds it on any phone.
// Laid out in the interface's reference pixels (see ScreenSpace).

#include <functional>

#include <glm/glm.hpp>

#include "platform/render/Batch2D.h"

namespace outrider {

struct HouseAdvertLayout {
  float scale = 1.0f;         // screen pixels per reference pixel
  glm::vec2 reference{0.0f};  // the screen in reference pixels
  Rect2D card;                // the advert itself (reference pixels)
  Rect2D closeButton;         // a 96-pixel touch target (reference pixels)
  Rect2D rideOnButton;        // the call to action on the card (reference pixels)

  static HouseAdvertLayout forScreen(glm::vec2 screenPixels);
  // The close button in screen pixels.
  Rect2D closeButtonOnScreen() const;
  Rect2D rideOnButtonOnScreen() const;
};

// What the card shows (the game's own picture and words, the look of the
// ride-on button) is the game's: it sets a painter once, which draws in screen
// pixels on the layout's card. Without one the card stays plain.
using HouseAdvertPainter = std::function<void(Batch2D& batch, const HouseAdvertLayout& layout)>;
void setHouseAdvertPainter(HouseAdvertPainter painter);

// Draws in screen pixels. Until the close button appears, a ring in its place
// fills up over the wait.
void drawHouseAdvert(Batch2D& batch, const HouseAdvertLayout& layout, float secondsShown, float closeDelay);

}  // namespace outrider
