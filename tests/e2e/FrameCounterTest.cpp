// The frames-per-second readout the player can turn on: drawn by the game
// itself over the menus and the ride, and on no scene over a control.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "e2e/DrawnFrame.h"
#include "e2e/GameRun.h"
#include "platform/core/Runtime.h"
#include "platform/core/SceneObject.h"
#include "platform/render/Renderer.h"
#include "platform/store/KeyValueStore.h"
#include "platform/store/PlayerSettings.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/FrameCounter.h"
#include "platform/ui/UiService.h"

namespace outrider::e2e {
namespace {

// Checks the frames-per-second readout in two ways. One plays a scene in the real program twice,
// with the stored setting off and then on, and compares the two screenshots pixel by pixel. The
// other loads each shipped scene in a Runtime inside the test process and lays out its canvases at
// two screen sizes. Both take the readout's place from FrameCounter::area for the size in hand, so
// the drawing and the free corner are judged by the same rectangle.
bool overlaps(const Rect2D& a, const Rect2D& b) {
  // Strict comparisons: rectangles that merely share an edge do not overlap, so one ending at x =
  // 100 and one starting at 100 pass.
  return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}

// A screenshot of the scene after a second, with the readout on or off in the stored settings.
Frame screenshot(const std::string& scene, bool counter) {
  GameRun run(scene + (counter ? "-counted" : "-plain"));
  {
    PlayerSettings settings;
    settings.frameCounter = counter;
    // Goes into the folder that play() hands over as --data-dir, so it has to be written before
    // the program starts.
    EXPECT_TRUE(settings.write(*KeyValueStore::open(run.dir() / "data")));
  }
  run.extra({"--screenshot", run.path("frame.png")});
  // EXPECT, not ASSERT: a fatal assertion returns without a value, which a function returning a
  // Frame cannot do.
  EXPECT_EQ(run.play(scene, 1.0f), 0) << run.stderrText();
  return Frame(run.path("frame.png"));
}

class FrameCounterOnScreen : public ::testing::TestWithParam<std::string> {};

TEST_P(FrameCounterOnScreen, TurnedOnItIsDrawnInItsCornerAndChangesNothingElse) {
  const Frame plain = screenshot(GetParam(), false), counted = screenshot(GetParam(), true);
  // The loop reads both images with one index, so a size mismatch has to stop the test here.
  ASSERT_EQ(plain.rgb.size(), counted.rgb.size());
  ASSERT_FALSE(plain.rgb.empty());
  const Rect2D area = FrameCounter::area({float(plain.width), float(plain.height)});
  int changedInside = 0, changedOutside = 0, brightInside = 0;
  for (int y = 0; y < plain.height; ++y)
    for (int x = 0; x < plain.width; ++x) {
      // Three bytes a pixel, row after row: in a frame 1280 wide, pixel (2, 1) starts at (1280 +
      // 2) * 3 = 3846.
      const size_t i = (size_t(y) * plain.width + x) * 3;
      const bool changed = plain.rgb[i] != counted.rgb[i] || plain.rgb[i + 1] != counted.rgb[i + 1] ||
                           plain.rgb[i + 2] != counted.rgb[i + 2];
      // The panel's smoothed edge may reach a pixel beyond its area.
      const bool inside = x + 0.5f > area.x - 1.5f && x + 0.5f < area.x + area.width + 1.5f &&
                          y + 0.5f > area.y - 1.5f && y + 0.5f < area.y + area.height + 1.5f;
      (inside ? changedInside : changedOutside) += changed;
      if (inside && counted.rgb[i] > 220 && counted.rgb[i + 1] > 220 && counted.rgb[i + 2] > 220) ++brightInside;
    }
  EXPECT_GT(changedInside, 300) << "the readout's panel is drawn";
  EXPECT_GT(brightInside, 40) << "with white figures on it";
  EXPECT_EQ(changedOutside, 0) << "the rest of the frame is the very same";
}

INSTANTIATE_TEST_SUITE_P(Game, FrameCounterOnScreen, ::testing::Values("MainMenu", "MainGame"),
                         [](const auto& info) { return info.param; });

std::vector<std::string> shippedScenes() {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(std::filesystem::path(OUTRIDER_SOURCE_DIR) / "assets/scenes"))
    if (entry.path().extension() == ".json") names.push_back(entry.path().stem().string());
  // A directory is listed in no particular order; sorting keeps the order of the tests the same
  // everywhere.
  std::sort(names.begin(), names.end());
  return names;
}

class FrameCounterCorner : public ::testing::TestWithParam<std::string> {};

TEST_P(FrameCounterCorner, CoversNoControlOnALandscapeOrATallPhoneScreen) {
  Runtime runtime(RuntimeConfig{std::filesystem::path(OUTRIDER_SOURCE_DIR) / "assets", {}, 1, true});
  runtime.loadScene(GetParam());
  // Half a second of frames, so that the scene has started before its layout is read.
  for (int i = 0; i < 30; ++i) runtime.frame(1.0f / 60.0f);
  UiService* ui = runtime.findService<UiService>();
  if (!ui) GTEST_SKIP() << "no interface in this scene";
  for (const glm::ivec2 screen : {glm::ivec2(1280, 720), glm::ivec2(2400, 1080)}) {
    // Must come before the area and the layout are taken, as both belong to this screen size.
    runtime.service<Renderer>().setScreenSize(screen);
    const Rect2D area = FrameCounter::area(glm::vec2(screen));
    for (Canvas* canvas : ui->canvases(false))
      for (const UiPlacement& placed : ui->layout(*canvas)) {
        if (!placed.receivesPointer) continue;
        const auto rect = ui->screenRectOf(*placed.object);
        ASSERT_TRUE(rect);
        EXPECT_FALSE(overlaps(*rect, area)) << placed.object->path() << " at " << screen.x << "x" << screen.y;
      }
  }
}

INSTANTIATE_TEST_SUITE_P(Shipped, FrameCounterCorner, ::testing::ValuesIn(shippedScenes()),
                         [](const auto& info) { return info.param; });

}  // namespace
}  // namespace outrider::e2e
