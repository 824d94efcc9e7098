// The interface drawn with no display at all (offscreen GL): screen canvases
// over the scene, a greyed button, text, and a canvas placed in the world.

#include <gtest/gtest.h>

#include <algorithm>

#include "UiFixture.h"
#include "platform/render/Display.h"
#include "platform/render/Image.h"

namespace outrider {
namespace {

using testing::offscreen;

// Compares red, green and blue and ignores alpha. The tolerance is inclusive: with 255 expected
// and 8 allowed, 247 passes and 246 fails.
bool near(glm::u8vec4 pixel, glm::ivec3 expected, int tolerance) {
  for (int i = 0; i < 3; ++i)
    if (std::abs(int(pixel[i]) - expected[i]) > tolerance) return false;
  return true;
}

std::string show(glm::u8vec4 p) {
  return "(" + std::to_string(p.r) + ", " + std::to_string(p.g) + ", " + std::to_string(p.b) + ")";
}

class UiRender : public testing::UiTest {
 protected:
  // The base set-up comes first because renderer() reaches through the runtime it creates. A
  // failed assertion here returns before the display is attached, and the test body is then
  // skipped.
  void SetUp() override {
    UiTest::SetUp();
    ASSERT_TRUE(offscreen().hasGraphics());
    renderer().setDisplay(&offscreen());
  }
  // Detaches the shared display while the runtime still exists; after the base tear-down
  // renderer() would have no runtime to ask.
  void TearDown() override {
    renderer().setDisplay(nullptr);
    UiTest::TearDown();
  }
};

TEST_F(UiRender, ScreenAndWorldCanvasesDrawOverTheScene) {
  // 640x360 is half the reference: every reference pixel is half a screen pixel.
  load(R"({"objects": [
    {"name": "Camera", "tag": "MainCamera", "components": [
      {"type": "Camera", "clearMode": "colour", "backgroundColour": [0, 0, 0, 1]}]},
    {"name": "Board", "position": [0, 0, 5], "scale": 0.02, "components": [{"type": "Canvas", "mode": "world"}],
     "children": [{"name": "Face", "components": [{"type": "Image", "colour": [0, 1, 0, 1]}]}]},
    {"name": "Hud", "components": [{"type": "Canvas"}], "children": [
      {"name": "Red", "components": [{"type": "RectPlacement", "anchor": "topLeft", "size": [320, 180]},
                                     {"type": "Image", "colour": [1, 0, 0, 1]}]},
      {"name": "Greyed", "components": [{"type": "RectPlacement", "anchor": "bottomRight", "size": [320, 180]},
                                        {"type": "Image", "colour": [1, 1, 0, 1]}, {"type": "Button", "interactable": false}]},
      {"name": "Word", "components": [{"type": "RectPlacement", "anchor": "bottomLeft", "size": [480, 200]},
                                      {"type": "Text", "text": "HELLO", "size": 140, "outline": 0}]}]}]})");
  frames();
  std::string error;
  const auto frame = renderer().captureFrame(&error);
  // Fatal, because the pixel reads below dereference the frame.
  ASSERT_TRUE(frame) << error;
  ASSERT_EQ(frame->width(), 640);

  // The centre of Red: 320x180 reference units become 160x90 pixels in the top left corner.
  EXPECT_TRUE(near(frame->pixel(80, 45), {255, 0, 0}, 8)) << show(frame->pixel(80, 45));
  // The middle of the screen, clear of the three Hud boxes, so green here comes from the world
  // canvas.
  EXPECT_TRUE(near(frame->pixel(320, 180), {0, 255, 0}, 8)) << show(frame->pixel(320, 180));
  // Right of Red, which ends at x = 160, and above Greyed, which starts at y = 270: the black
  // background must show, so neither canvas may spill this far.
  EXPECT_TRUE(near(frame->pixel(400, 60), {0, 0, 0}, 8)) << show(frame->pixel(400, 60));
  // Greyed: equal channels, dimmer than the yellow it would be.
  const glm::u8vec4 grey = frame->pixel(560, 315);
  EXPECT_NEAR(grey.r, grey.b, 6) << show(grey);
  // Pure yellow has no blue, so blue above 60 shows that the colour was greyed and not merely
  // darkened.
  EXPECT_GT(grey.b, 60) << show(grey);
  EXPECT_LT(grey.r, 200) << show(grey);
  // The word leaves both lit and dark pixels in its box.
  int lit = 0, dark = 0;
  // Word's box is 240x100 pixels, from y = 260 down; the scan covers its lower 90 rows, 21600
  // pixels.
  for (int y = 270; y < 360; ++y)
    for (int x = 0; x < 240; ++x) (frame->pixel(x, y).r > 200 ? lit : dark)++;
  // Both counts are needed: a box with no text would have no lit pixels, and a solidly filled one
  // no dark pixels.
  EXPECT_GT(lit, 300);
  EXPECT_GT(dark, 300);
}

// Each canvas fails for its own reason: Behind sits at z = -5, and OtherLayer is on layer 3 while
// the camera's mask of 1 has only bit 0 set. OtherLayer has the position and scale of Board in the
// test above, which does show green at the centre, so its placement alone would not hide it.
TEST_F(UiRender, AWorldCanvasBehindTheCameraOrOnAHiddenLayerIsNotSeen) {
  load(R"({"objects": [
    {"name": "Camera", "components": [
      {"type": "Camera", "clearMode": "colour", "backgroundColour": [0, 0, 0, 1], "cullingMask": 1}]},
    {"name": "Behind", "position": [0, 0, -5], "scale": 0.02, "components": [{"type": "Canvas", "mode": "world"}],
     "children": [{"name": "Face", "components": [{"type": "Image", "colour": [0, 1, 0, 1]}]}]},
    {"name": "OtherLayer", "layer": 3, "position": [0, 0, 5], "scale": 0.02,
     "components": [{"type": "Canvas", "mode": "world"}],
     "children": [{"name": "Face", "components": [{"type": "Image", "colour": [0, 1, 0, 1]}]}]}]})");
  frames();
  const auto frame = renderer().captureFrame();
  ASSERT_TRUE(frame);
  // One pixel serves for both canvases, since either one being drawn here would turn it green.
  EXPECT_TRUE(near(frame->pixel(320, 180), {0, 0, 0}, 8)) << show(frame->pixel(320, 180));
}

}  // namespace
}  // namespace outrider
