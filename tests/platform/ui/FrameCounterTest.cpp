// The frames-per-second readout: drawn in its corner only while the player has
// it turned on, counting the frames actually drawn.

#include <gtest/gtest.h>

#include "UiFixture.h"
#include "platform/render/Display.h"
#include "platform/render/Image.h"
#include "platform/store/StoreService.h"
#include "platform/ui/FrameCounter.h"

namespace outrider {
namespace {

// A camera that clears to mid grey: the readout's dark panel and white text both stand out on it.
constexpr const char* kGreyScreen = R"({"objects": [
  {"name": "Main Camera", "tag": "MainCamera", "components": [
    {"type": "Camera", "clearMode": "colour", "backgroundColour": [0.5, 0.5, 0.5, 1]}]}]})";

using testing::offscreen;

// Pixel counts from one captured frame. Pixels on the thin rim just around the area fall into none
// of them.
struct AreaLook {
  int bright = 0, dark = 0, elsewhere = 0;  // text, panel, and changed pixels outside the area
};

class FrameCounterView : public testing::UiTest {
 protected:
  // The display is set before the scene loads so that the frames are really drawn and can be
  // captured. Without graphics the ASSERT ends the setup, and GoogleTest then skips the test body.
  void SetUp() override {
    UiTest::SetUp();
    ASSERT_TRUE(offscreen().hasGraphics());
    renderer().setDisplay(&offscreen());
    load(kGreyScreen);
    counter = &runtime().service<FrameCounter>();
  }
  void TearDown() override {
    renderer().setDisplay(nullptr);
    UiTest::TearDown();
  }
  // Works on a copy of all the settings and hands the whole set back, so the player's other
  // settings keep their values.
  void turn(bool on) {
    StoreService& store = runtime().service<StoreService>();
    PlayerSettings settings = store.settings();
    settings.frameCounter = on;
    store.changeSettings(settings);
  }
  // Draws one more frame before capturing, so a setting changed just before the call is visible in
  // the result.
  AreaLook look() {
    runtime().frame(1.0f / 60.0f);
    std::string error;
    auto frame = renderer().captureFrame(&error);
    EXPECT_TRUE(frame) << error;
    AreaLook found;
    if (!frame) return found;
    // Worked out from the size of the captured picture, so the area and the pixels share one
    // scale.
    const Rect2D area = FrameCounter::area(glm::vec2(frame->width(), frame->height()));
    // The panel's smoothed edge may reach a pixel beyond.
    const Rect2D reach{area.x - 1.5f, area.y - 1.5f, area.width + 3.0f, area.height + 3.0f};
    for (int y = 0; y < frame->height(); ++y)
      for (int x = 0; x < frame->width(); ++x) {
        // Green alone is enough to tell the parts apart, since background, panel and text are all
        // shades of grey. Outside the reach a pixel counts as changed when it is more than 2 away
        // from 128: 130 passes, 131 is counted.
        const glm::u8vec4 p = frame->pixel(x, y);
        const glm::vec2 centre(x + 0.5f, y + 0.5f);
        if (!reach.contains(centre)) found.elsewhere += std::abs(p.g - 128) > 2;
        else if (area.contains(centre) && p.g > 200) ++found.bright;
        else if (area.contains(centre) && p.g < 100) ++found.dark;
      }
    return found;
  }
  // Borrowed from the runtime's services and set in SetUp.
  FrameCounter* counter = nullptr;
};

TEST_F(FrameCounterView, IsDrawnInItsCornerOnlyWhileTurnedOn) {
  const AreaLook off = look();
  EXPECT_EQ(off.bright + off.dark, 0) << "off by default: nothing drawn";
  turn(true);
  const AreaLook on = look();
  EXPECT_GT(on.bright, 10) << "white figures";
  EXPECT_GT(on.dark, 100) << "on a dark panel";
  EXPECT_EQ(on.elsewhere, 0) << "nothing outside its corner";
  turn(false);
  const AreaLook offAgain = look();
  EXPECT_EQ(offAgain.bright + offAgain.dark, 0);
}

TEST_F(FrameCounterView, CountsTheFramesDrawnEachHalfSecond) {
  turn(true);
  runtime().frame(1.0f / 30.0f);
  EXPECT_EQ(counter->framesPerSecond(), 30) << "the first frame shows its own rate at once";
  // 40 frames of 1/60 s last about 0.67 s, enough to complete a half-second count. The 40 frames
  // of 1/20 s further down last 2 s.
  for (int i = 0; i < 40; ++i) runtime().frame(1.0f / 60.0f);
  EXPECT_EQ(counter->framesPerSecond(), 60);
  for (int i = 0; i < 40; ++i) runtime().frame(1.0f / 20.0f);
  EXPECT_EQ(counter->framesPerSecond(), 20);
  // Without a display the frames still run but are not drawn, so the figure must stay at 20 and
  // not return to 60.
  renderer().setDisplay(nullptr);
  for (int i = 0; i < 40; ++i) runtime().frame(1.0f / 60.0f);
  EXPECT_EQ(counter->framesPerSecond(), 20) << "frames nobody drew are not counted";
}

}  // namespace
}  // namespace outrider
