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

INSTANTIATE_TEST_SUITE_P(PointRuns, LoadingOverlay, ::testing::Values("MainGame", "Islands"),
                         [](const auto& info) { return info.param; });

}  // namespace
}  // namespace outrider::e2e
