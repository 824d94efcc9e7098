/*
 * Checks the advert's looks apart from the service that runs it. The layout is tested as plain
 * geometry for several screen sizes, and the drawing by rendering a small scene offscreen, putting
 * the advert over it and reading single pixels. Layout rectangles are in reference units, and
 * multiplying by the layout's scale gives pixels. The time shown is passed in as a number, so no
 * clock or runtime is involved.
 */
#include "platform/ads/HouseAdvertView.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "OffscreenDisplay.h"
#include "platform/render/ForwardRenderer.h"
#include "platform/render/MeshData.h"

namespace outrider {
namespace {

// The comparisons are strict, so rectangles that only touch do not overlap: one from 0 to 10 and
// one starting at 10 give 10 < 10, which is false.
bool overlaps(const Rect2D& a, const Rect2D& b) {
  return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}

TEST(HouseAdvertLayout, TheCloseButtonSitsInTheTopRightCornerOfEveryScreen) {
  // Wide, very wide, squarer and small screens, so that both the shape and the scale vary.
  for (glm::vec2 screen : {glm::vec2(1280, 720), glm::vec2(2400, 1080), glm::vec2(1024, 768), glm::vec2(640, 360)}) {
    SCOPED_TRACE(::testing::Message() << screen.x << "x" << screen.y);
    auto layout = HouseAdvertLayout::forScreen(screen);
    Rect2D close = layout.closeButtonOnScreen();
    // The sizes shrink and grow with the scale: at 0.5 the button would be at least 48 pixels wide
    // and 12 pixels from the top and right edges.
    EXPECT_GE(close.width, 96 * layout.scale - 0.01f) << "a thumb-sized target";
    EXPECT_NEAR(close.x + close.width, screen.x - 24 * layout.scale, 0.5f);
    EXPECT_NEAR(close.y, 24 * layout.scale, 0.5f);
    // Card and button are compared in unscaled reference units, which is why the card's right edge
    // is held against reference.x and not the screen's width.
    EXPECT_FALSE(overlaps(layout.card, layout.closeButton));
    EXPECT_GT(layout.card.x, 0.0f);
    EXPECT_LT(layout.card.x + layout.card.width, layout.reference.x);
  }
}

// Offscreen frames of a small scene with the advert drawn over it.
class HouseAdvertPicture : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    display = testing_support::offscreenDisplay();
    ASSERT_TRUE(display && display->hasGraphics());
  }
  // The renderer is static and shared by the suite. It is released here so that its graphics
  // resources do not wait for static destruction at program exit.
  static void TearDownTestSuite() { renderer_.reset(); }

  // Draws one complete picture: the scene first, then the advert's batch on top, then the pixels
  // are read back. The wait is fixed at 2 seconds, so secondsShown alone decides whether the close
  // button is drawn.
  Image frame(float secondsShown) {
    if (!renderer_) renderer_ = ForwardRenderer::create();
    EXPECT_TRUE(renderer_);
    glm::ivec2 size = display->size();
    renderer_->beginFrame(size);
    RenderScene scene;
    Material ground[1], box[1];
    ground[0].colour = {0.45f, 0.5f, 0.45f, 1};
    box[0].colour = {1.0f, 0.6f, 0.1f, 1};
    scene.items.push_back({&groundMesh_, ground, glm::mat4(1.0f)});
    scene.items.push_back({&boxMesh_, box, glm::translate(glm::mat4(1.0f), glm::vec3(0, 1, 8))});
    CameraView camera;
    camera.position = {0, 2, -2};
    renderer_->drawCamera(scene, camera);
    Batch2D batch;
    drawHouseAdvert(batch, HouseAdvertLayout::forScreen(size), secondsShown, 2.0f);
    renderer_->drawBatch(batch, renderer_->screenTransform());
    return renderer_->readPixels();
  }

  static Display* display;
  static std::unique_ptr<ForwardRenderer> renderer_;
  Mesh groundMesh_{shapes::plane({60, 60})};
  Mesh boxMesh_{shapes::box(glm::vec3(2.0f))};
};
Display* HouseAdvertPicture::display = nullptr;
std::unique_ptr<ForwardRenderer> HouseAdvertPicture::renderer_;

TEST_F(HouseAdvertPicture, CoversTheGameAndShowsTheCloseButtonOnlyAfterTheWait) {
  // One second is inside the 2 second wait and 2.5 is past it, so the two pictures show the advert
  // before and after the button appears.
  Image waiting = frame(1.0f);
  Image closable = frame(2.5f);
  auto layout = HouseAdvertLayout::forScreen({waiting.width(), waiting.height()});

  // The scene's sky and ground are hidden behind the dark backdrop and the card.
  glm::u8vec4 corner = waiting.pixel(4, waiting.height() - 4);
  // The three channels together stay below 120, an average of 40 each. The point is near the
  // bottom left corner, outside the card, so it tests the backdrop.
  EXPECT_LT(corner.r + corner.g + corner.b, 3 * 40);
  glm::vec2 cardPoint = glm::vec2(layout.card.x + 40, layout.card.centre().y) * layout.scale;
  glm::u8vec4 card = waiting.pixel(int(cardPoint.x), int(cardPoint.y));
  EXPECT_GT(card.b, card.r + 60) << "the blue card";

  // The close cross crosses the button's centre; the waiting ring leaves it empty.
  glm::vec2 centre = layout.closeButtonOnScreen().centre();
  glm::u8vec4 before = waiting.pixel(int(centre.x), int(centre.y));
  glm::u8vec4 after = closable.pixel(int(centre.x), int(centre.y));
  // The gap between 80 and 200 leaves room for smoothing and small colour changes while still
  // telling an empty centre from the bright cross.
  EXPECT_LT(before.r, 80);
  EXPECT_GT(after.r, 200);

  if (const char* dir = std::getenv("OUTRIDER_SCREENSHOT_DIR")) {
    closable.savePng(std::string(dir) + "/house-advert.png");
    waiting.savePng(std::string(dir) + "/house-advert-waiting.png");
  }
}

}  // namespace
}  // namespace outrider
