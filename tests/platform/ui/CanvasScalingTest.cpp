// The 1280x720 layout on other screens: anchored controls stay at their corners,
// the same size relative to the screen's height, on screen and under the pointer.

#include <gtest/gtest.h>

#include "UiFixture.h"
#include "platform/ui/RectPlacement.h"

namespace outrider {
namespace {

// Driving controls in the bottom corners, pause top right, a counter top centre,
// a panel that fills the screen with a margin.
constexpr const char* kHud = R"({"objects": [{"name": "Hud", "components": [{"type": "Canvas"}], "children": [
  {"name": "Left", "components": [{"type": "RectPlacement", "anchor": "bottomLeft", "position": [32, -32], "size": [120, 120]},
                                  {"type": "Image"}, {"type": "PointerProbe"}]},
  {"name": "Accelerate", "components": [{"type": "RectPlacement", "anchor": "bottomRight", "position": [-32, -32],
                                         "size": [120, 120]}, {"type": "Image"}, {"type": "PointerProbe"}]},
  {"name": "Pause", "components": [{"type": "RectPlacement", "anchor": "topRight", "position": [-24, 24], "size": [96, 96]},
                                   {"type": "Image"}, {"type": "PointerProbe"}]},
  {"name": "Counter", "components": [{"type": "RectPlacement", "anchor": "top", "position": [0, 16], "size": [300, 60]},
                                     {"type": "Text", "text": "12"}]},
  {"name": "Panel", "components": [{"type": "RectPlacement", "anchor": "stretch", "size": [-40, -40]}]}]}]})";

struct ScreenCase {
  glm::ivec2 size;
  float scale;          // screen pixels per reference pixel
  glm::vec2 reference;  // the whole screen in reference pixels
};
void PrintTo(const ScreenCase& screen, std::ostream* out) { *out << screen.size.x << "x" << screen.size.y; }

class CanvasScaling : public testing::UiTest, public ::testing::WithParamInterface<ScreenCase> {};

TEST_P(CanvasScaling, AnchoredControlsKeepTheirCornersAndSize) {
  const auto [size, scale, reference] = GetParam();
  load(kHud);
  renderer().setScreenSize(size);
  frames();
  const glm::vec2 screen(size);
  ASSERT_NEAR(ui().screen().scale(), scale, 1e-4);
  EXPECT_NEAR(ui().screen().referenceExtent().x, reference.x, 1e-2);
  EXPECT_NEAR(ui().screen().referenceExtent().y, reference.y, 1e-2);

  auto rectOf = [&](const char* name) {
    auto rect = ui().screenRectOf(object(std::string("Hud/") + name));
    EXPECT_TRUE(rect) << name;
    return rect.value_or(Rect2D{});
  };
  const float margin = 32 * scale, side = 120 * scale;
  const Rect2D left = rectOf("Left"), accelerate = rectOf("Accelerate"), pause = rectOf("Pause");
  const Rect2D counter = rectOf("Counter"), panel = rectOf("Panel");
  constexpr float kTolerance = 0.01f;
  // Same distance from the corner and same size, relative to the screen's scale.
  EXPECT_NEAR(left.x, margin, kTolerance);
  EXPECT_NEAR(screen.y - (left.y + left.height), margin, kTolerance);
  EXPECT_NEAR(left.width, side, kTolerance);
  EXPECT_NEAR(screen.x - (accelerate.x + accelerate.width), margin, kTolerance);
  EXPECT_NEAR(screen.y - (accelerate.y + accelerate.height), margin, kTolerance);
  EXPECT_NEAR(accelerate.height, side, kTolerance);
  EXPECT_NEAR(screen.x - (pause.x + pause.width), 24 * scale, kTolerance);
  EXPECT_NEAR(pause.y, 24 * scale, kTolerance);
  EXPECT_NEAR(counter.x + counter.width / 2, screen.x / 2, kTolerance);
  EXPECT_NEAR(panel.x, 20 * scale, kTolerance);
  EXPECT_NEAR(panel.width, screen.x - 40 * scale, kTolerance);
  EXPECT_NEAR(panel.height, screen.y - 40 * scale, kTolerance);

  for (const Rect2D& r : {left, accelerate, pause, counter, panel}) {
    EXPECT_GE(r.x, 0.0f);
    EXPECT_GE(r.y, 0.0f);
    EXPECT_LE(r.x + r.width, screen.x + kTolerance);
    EXPECT_LE(r.y + r.height, screen.y + kTolerance);
  }
  // The two thumbs' controls never overlap, whatever the shape of the screen.
  EXPECT_LT(left.x + left.width, accelerate.x);

  // A touch at a control's centre on this screen reaches it.
  for (const char* name : {"Left", "Accelerate", "Pause"}) {
    const Rect2D r = rectOf(name);
    EXPECT_EQ(ui().controlAt(r.centre()), &object(std::string("Hud/") + name)) << name;
  }
  EXPECT_EQ(ui().controlAt({accelerate.x - 2, accelerate.centre().y}), nullptr);
}

INSTANTIATE_TEST_SUITE_P(Screens, CanvasScaling,
                         ::testing::Values(ScreenCase{{1280, 720}, 1.0f, {1280, 720}},
                                           ScreenCase{{1920, 1080}, 1.5f, {1280, 720}},
                                           ScreenCase{{800, 480}, 0.625f, {1280, 768}},
                                           ScreenCase{{2400, 1080}, 1.5f, {1600, 720}}),
                         [](const auto& info) {
                           return std::to_string(info.param.size.x) + "x" + std::to_string(info.param.size.y);
                         });

TEST_F(CanvasScaling, TransformsScaleAndTurnElementsAboutTheirPivot) {
  // A bar that shrinks towards its left end (pivot at the left), and a needle turned a quarter.
  load(R"({"objects": [{"name": "Dash", "components": [{"type": "Canvas"}], "children": [
    {"name": "Bar", "scale": [0.25, 1, 1], "components": [
      {"type": "RectPlacement", "anchor": "topLeft", "position": [100, 100], "size": [400, 40]}, {"type": "Image"}],
     "children": [{"name": "Tip", "components": [
       {"type": "RectPlacement", "anchor": "right", "size": [40, 40]}, {"type": "Image"}]}]},
    {"name": "Needle", "rotation": [0, 0, 90], "components": [
      {"type": "RectPlacement", "anchor": "custom", "anchorMin": [0.5, 0.5], "anchorMax": [0.5, 0.5],
       "pivot": [0, 0.5], "size": [200, 10]}, {"type": "Image"}]},
    {"name": "Nudged", "position": [10, 20, 0], "components": [
      {"type": "RectPlacement", "anchor": "topLeft", "size": [50, 50]}, {"type": "Image"}]}]}]})");
  frames();
  const Rect2D bar = *ui().screenRectOf(object("Dash/Bar"));
  EXPECT_NEAR(bar.x, 100, 1e-3);
  EXPECT_NEAR(bar.width, 100, 1e-3);
  // Children are scaled with their parent: the tip is now 10 wide at the bar's right end.
  const Rect2D tip = *ui().screenRectOf(object("Dash/Bar/Tip"));
  EXPECT_NEAR(tip.x + tip.width, 200, 1e-3);
  EXPECT_NEAR(tip.width, 10, 1e-3);
  // Turned counter-clockwise about its left end: it now points up from the centre.
  const Rect2D needle = *ui().screenRectOf(object("Dash/Needle"));
  EXPECT_NEAR(needle.x, 635, 1e-2);
  EXPECT_NEAR(needle.width, 10, 1e-2);
  EXPECT_NEAR(needle.y, 160, 1e-2);
  EXPECT_NEAR(needle.y + needle.height, 360, 1e-2);
  EXPECT_EQ(ui().controlAt({640, 200}), &object("Dash/Needle"));
  EXPECT_EQ(ui().controlAt({700, 360}), nullptr);
  // A local position moves the element, +y up.
  const Rect2D nudged = *ui().screenRectOf(object("Dash/Nudged"));
  EXPECT_NEAR(nudged.x, 10, 1e-3);
  EXPECT_NEAR(nudged.y, -20, 1e-3);
}

}  // namespace
}  // namespace outrider
