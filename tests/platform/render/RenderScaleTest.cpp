// The 3D view at the player's render scale: drawn at fewer pixels and
// stretched over the screen, while the interface on top keeps the screen's
// own sharpness.

#include <gtest/gtest.h>

#include "GlFixture.h"
#include "RuntimeFixture.h"
#include "platform/render/Font.h"
#include "platform/render/RenderOverlay.h"
#include "platform/render/Renderer.h"
#include "platform/store/StoreService.h"

namespace outrider {
namespace {

using testing::offscreenDisplay;

// A red box before a white wall, lit from the camera: hard vertical edges.
constexpr const char* kHardEdgedBox = R"({"objects": [
  {"name": "Sun", "components": [{"type": "SunLight", "colour": [1, 1, 1], "intensity": 0.6}]},
  {"name": "Air", "components": [{"type": "Atmosphere", "ambientSky": [0.4, 0.4, 0.4], "ambientGround": [0.4, 0.4, 0.4],
                                  "fog": false}]},
  {"name": "Main Camera", "tag": "MainCamera", "position": [0, 0, -5], "components": [{"type": "Camera"}]},
  {"name": "Wall", "position": [0, 0, 6], "components": [{"type": "MeshView", "size": [60, 60, 0.2]}]},
  {"name": "Box", "components": [{"type": "MeshView", "size": [2, 2, 2], "materials": [{"colour": [1, 0, 0, 1]}]}]}
]})";

constexpr Rect2D kCaptionPanel{8, 8, 150, 70};

// A dark panel with white text in the top-left corner, as a HUD counter would be.
struct Caption : RenderOverlay {
  std::shared_ptr<Font> font = Font::standard();
  void drawOnScreen(Renderer& renderer) override {
    Batch2D batch;
    batch.rect(kCaptionPanel, {0.1f, 0.1f, 0.15f, 1});
    TextStyle style;
    style.size = 44;
    batch.text(*font, "W 88", {16, 12, 140, 60}, style);
    renderer.drawBatch(batch, renderer.screenTransform());
  }
};

// Pixels of a row that are neither side of an edge (green between 40 and 215):
// how far the row's edges are smeared.
int smearedPixels(const Image& frame, int y) {
  int count = 0;
  for (int x = 0; x < frame.width(); ++x)
    if (const int g = frame.pixel(x, y).g; g > 40 && g < 215) ++count;
  return count;
}

class RenderScale : public testing::RuntimeTest {
 protected:
  void SetUp() override {
    RuntimeTest::SetUp();
    renderer().setDisplay(&offscreenDisplay());
    ASSERT_TRUE(caption.font) << "DejaVu Sans (fonts-dejavu-core) is not installed";
    load(kHardEdgedBox);
    renderer().addOverlay(caption);
  }
  void TearDown() override {
    renderer().removeOverlay(caption);
    renderer().setDisplay(nullptr);
    RuntimeTest::TearDown();
  }
  Renderer& renderer() { return runtime().service<Renderer>(); }
  void choose(int percent) {
    StoreService& store = runtime().service<StoreService>();
    PlayerSettings settings = store.settings();
    settings.renderScale = percent;
    store.changeSettings(settings);
  }
  Image capture() {
    std::string error;
    auto frame = renderer().captureFrame(&error);
    EXPECT_TRUE(frame) << error;
    return frame ? *frame : Image();
  }
  Caption caption;
};

TEST_F(RenderScale, HalfScaleSoftensTheSceneAndLeavesTheInterfaceAsSharp) {
  const Image full = capture();
  choose(50);
  const Image half = capture();
  ASSERT_EQ(half.width(), full.width()) << "the frame is the screen's size at any scale";
  EXPECT_EQ(renderer().renderScale(), 50);

  const int row = full.height() * 2 / 3;  // through the box, below the caption
  EXPECT_LE(smearedPixels(full, row), 1) << "at full scale the box's edges step from one pixel to the next";
  EXPECT_GE(smearedPixels(half, row), 2) << "stretched from half the pixels, its edges blend";

  // The caption is drawn over the stretched view at the screen's resolution:
  // the very same pixels, text edges included.
  int differing = 0, sharpest = 0;
  for (int y = int(kCaptionPanel.y); y < int(kCaptionPanel.y + kCaptionPanel.height); ++y)
    for (int x = int(kCaptionPanel.x); x < int(kCaptionPanel.x + kCaptionPanel.width); ++x) {
      if (half.pixel(x, y) != full.pixel(x, y)) ++differing;
      if (x > int(kCaptionPanel.x)) sharpest = std::max(sharpest, std::abs(half.pixel(x, y).g - half.pixel(x - 1, y).g));
    }
  EXPECT_EQ(differing, 0);
  EXPECT_GE(sharpest, 150) << "white text on the dark panel keeps hard edges";
}

TEST_F(RenderScale, FollowsTheSettingFromTheNextFrame) {
  capture();
  EXPECT_EQ(renderer().renderScale(), 100);
  choose(70);
  EXPECT_EQ(renderer().renderScale(), 100) << "nothing changes before a frame is drawn";
  const Image scaled = capture();
  EXPECT_EQ(renderer().renderScale(), 70);
  choose(100);
  const Image full = capture();
  EXPECT_EQ(renderer().renderScale(), 100);
  const int row = full.height() * 2 / 3;
  EXPECT_GT(smearedPixels(scaled, row), smearedPixels(full, row)) << "back to full sharpness";
}

}  // namespace
}  // namespace outrider
