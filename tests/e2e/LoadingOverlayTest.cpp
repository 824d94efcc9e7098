// What the player sees after the menu button of a point run: the loading
// overlay covering the scene, read from the drawn frame itself.

#include <gtest/gtest.h>

#include <string>
#include <vector>

// The image reader is built here, once for all the whole-scene tests.
#define STB_IMAGE_IMPLEMENTATION
#include "e2e/DrawnFrame.h"
#include "e2e/GameRun.h"

namespace outrider::e2e {
namespace {

class LoadingOverlay : public ::testing::TestWithParam<std::string> {};

TEST_P(LoadingOverlay, DarkensTheWholeSceneUnderTheAdvertWhileTheModeMenuLoads) {
  const std::string scene = GetParam();
  const std::string manager = scene == "MainGame" ? "GameManager" : "GameManagerIslands";
  GameRun run("overlay-" + scene);
  run.input({{{"t", 2.0}, {"press", manager + ".OnClickMenuButtonHUD"}},
             {{"t", 2.05}, {"release", manager + ".OnClickMenuButtonHUD"}}});
  const std::string shot = run.path("overlay.png");
  run.extra({"--screenshot", shot});
  ASSERT_EQ(run.play(scene, 2.6f), 0) << run.stderrText();
  ASSERT_EQ(run.events("ad.show").size(), 1u);
  const Frame frame(shot);
  ASSERT_GT(frame.width, 0) << "no screenshot at " << shot;
  // The button asks for an advert, which covers the middle and dims the rest
  // to about 31 of 255 over the sunny scene (140 and more); under it the
  // overlay brings the edges down to about 14.
  EXPECT_LT(frame.brightness(0.1, 0.0, 0.9, 0.09), 22.0) << "the sky shows through at the top";
  EXPECT_LT(frame.brightness(0.0, 0.15, 0.13, 0.85), 22.0) << "the scene shows through on the left";
  EXPECT_LT(frame.brightness(0.87, 0.15, 1.0, 0.85), 22.0) << "the scene shows through on the right";
}

// The overlay covers the HUD's menu button: the back key, pressed again while
// the mode menu loads (before the advert is ready), presses nothing under it.
TEST_P(LoadingOverlay, TheBackKeyPressesNothingUnderIt) {
  const std::string scene = GetParam();
  GameRun run("overlay-back-" + scene);
  std::vector<Json> input = {{{"t", 0.2}, {"press", "RunHud/MenuButton"}},
                             {{"t", 0.25}, {"release", "RunHud/MenuButton"}}};
  for (double t : {0.5, 0.7}) {
    input.push_back({{"t", t}, {"key", "escape"}, {"down", true}});
    input.push_back({{"t", t + 0.05}, {"key", "escape"}, {"down", false}});
  }
  run.input(input);
  ASSERT_EQ(run.play(scene, 2.0f), 0) << run.stderrText();
  EXPECT_EQ(run.calls("OnClickMenuButtonHUD").size(), 1u);
  size_t asked = 0;
  for (const auto& e : run.events("ad.request")) asked += e["t"].get<double>() > 0.2;
  EXPECT_EQ(asked, 1u) << "each press started the advert's load again";
  ASSERT_EQ(run.events("scene.load-requested").size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(PointRuns, LoadingOverlay, ::testing::Values("MainGame", "Islands"),
                         [](const auto& info) { return info.param; });

}  // namespace
}  // namespace outrider::e2e
