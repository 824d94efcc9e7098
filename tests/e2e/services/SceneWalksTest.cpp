// The game's largest scenes ridden as a player rides them, two fingers on the
// driving buttons, headless and drawn: no per-frame pass walks the whole
// scene, whatever it holds; each service reads only its own lists.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "enemies/NumberOfEnemies.h"
#include "platform/core/Runtime.h"
#include "platform/input/InputService.h"
#include "platform/input/InputTimeline.h"
#include "platform/render/Display.h"
#include "platform/render/Renderer.h"
#include "support/TempFolder.h"

namespace outrider::e2e {
namespace {

// Each scene gets its own Runtime over a temporary data folder and is stepped with a fixed frame
// time. It runs for half a second untouched, then half a second under two replayed touches, and
// then draws one frame to an offscreen display. Only after that are the visit counters compared
// across ten more frames, so loading and setup visits don't count.
constexpr float kFrame = 1.0f / 60.0f;

class SceneWalks : public ::testing::TestWithParam<std::string> {
 protected:
  // The count is static and outlives the test, so it is put back here, which also runs after a
  // failed ASSERT.
  void TearDown() override { NumberOfEnemies::selectedNumberOfEnemies = 8; }
};

TEST_P(SceneWalks, RidingWithTwoFingersHeldWalksNoWholeScene) {
  NumberOfEnemies::selectedNumberOfEnemies = 12;
  const testing::TempFolder folder("outrider-walks-");
  const auto data = folder.path() / "data";
  {
    Runtime runtime(RuntimeConfig{std::filesystem::path(OUTRIDER_SOURCE_DIR) / "assets", data, 1, true});
    runtime.loadScene(GetParam());
    for (int i = 0; i < 30; ++i) runtime.frame(kFrame);
    std::string error;
    // Neither touch has a release line, so both stay down through the measured frames.
    auto fingers = InputTimeline::parse(
        R"({"t": 0, "press": "AccelerateButton", "id": 1}
           {"t": 0, "press": "RightButton", "id": 2})",
        "two fingers", &error);
    ASSERT_TRUE(fingers) << error;
    InputService& input = runtime.service<InputService>();
    input.play(*fingers);
    for (int i = 0; i < 30; ++i) runtime.frame(kFrame);
    ASSERT_TRUE(input.replayProblems().empty());
    ASSERT_TRUE(input.pointerHeld(1) && input.pointerHeld(2));

    DisplayOptions options;
    options.mode = DisplayMode::Offscreen;
    options.width = 320;
    options.height = 180;
    auto display = Display::open(options, &error);
    ASSERT_TRUE(display && display->hasGraphics()) << error;
    Renderer& renderer = runtime.service<Renderer>();
    renderer.setDisplay(display.get());
    runtime.frame(kFrame);  // the renderer makes its GL copies

    const Runtime::ComponentVisits before = runtime.componentVisits();
    for (int i = 0; i < 10; ++i) runtime.frame(kFrame);
    const Runtime::ComponentVisits after = runtime.componentVisits();
    // The counters are running totals: a single whole-scene walk in the ten frames breaks this
    // equality. The next two checks show that lists were read and something was drawn, so an idle
    // runtime can't pass.
    EXPECT_EQ(after.wholeScene, before.wholeScene);
    EXPECT_GT(after.ownLists, before.ownLists);
    EXPECT_GT(renderer.stats().drawCalls, 0);
    // The display is declared after the runtime and destroyed before it, so the renderer must drop
    // its raw pointer first.
    renderer.setDisplay(nullptr);
  }
}

// The scene name doubles as the test name, so it may hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(LargestScenes, SceneWalks, ::testing::Values("MainGame", "Levelw2l2", "FightMap"),
                         [](const auto& info) { return info.param; });

}  // namespace
}  // namespace outrider::e2e
