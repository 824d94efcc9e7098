// The built-in advert shows the game's own picture and words on its card.

#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/ads/HouseAdvertView.h"
#include "platform/ads/OffscreenDisplay.h"
#include "platform/render/ForwardRenderer.h"

namespace outrider {
namespace {

TEST(HouseAdvertArt, TheCardCarriesTheBikeTheTitleAndTheCallToRide) {
  Display* display = testing_support::offscreenDisplay();
  // With no graphics display the test fails here instead of skipping, because nothing below can
  // run without one.
  ASSERT_TRUE(display && display->hasGraphics());
  auto renderer = ForwardRenderer::create();
  ASSERT_TRUE(renderer);
  const glm::ivec2 size = display->size();
  renderer->beginFrame(size);
  Batch2D batch;
  const auto layout = HouseAdvertLayout::forScreen(size);
  drawHouseAdvert(batch, layout, 3.0f, 2.0f);
  renderer->drawBatch(batch, renderer->screenTransform());
  Image shot = renderer->readPixels();
  // The picture is saved before any colour is checked, so a failed run still leaves an image to
  // look at.
  if (const char* dir = std::getenv("OUTRIDER_SCREENSHOT_DIR")) shot.savePng(std::string(dir) + "/house-advert.png");

  auto at = [&](float x, float y) {  // reference pixels inside the card
    // The card corner is added before scaling, so both the corner and the offset are in reference
    // units and only the sum becomes screen pixels.
    const glm::vec2 p = (glm::vec2(layout.card.x, layout.card.y) + glm::vec2(x, y)) * layout.scale;
    return shot.pixel(int(p.x), int(p.y));
  };
  const float w = layout.card.width, h = layout.card.height;
  const glm::u8vec4 pill = at(w * 0.5f - 150, h * 0.80f + 32);
  EXPECT_GT(pill.r, 200);
  EXPECT_LT(pill.b, 80) << "the orange call to ride";
  const glm::u8vec4 tank = at(w * 0.5f + 7 * 2.6f, h * 0.40f - 11 * 2.6f);
  EXPECT_GT(tank.r, 200) << "the bike's orange tank";
  int bright = 0;
  // Samples every second unit along one row, 71 below the card's top edge, and needs at least 21
  // hits.
  for (float x = 0; x < w; x += 2) bright += at(x, 36 + 35).r > 230;
  EXPECT_GT(bright, 20) << "the white title";
}

}  // namespace
}  // namespace outrider
