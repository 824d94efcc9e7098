// What the player sees after the menu button of a point run: the loading
// overlay covering the scene, read from the drawn frame itself.

#include <gtest/gtest.h>

#define STB_IMAGE_IMPLEMENTATION
#include <stb/stb_image.h>

#include <string>
#include <vector>

#include "e2e/GameRun.h"

namespace outrider::e2e {
namespace {

struct Frame {
  int width = 0, height = 0;
  std::vector<unsigned char> rgb;
  explicit Frame(const std::string& path) {
    int channels = 0;
    unsigned char* data = stbi_load(path.c_str(), &width, &height, &channels, 3);
    if (!data) return;
    rgb.assign(data, data + static_cast<size_t>(width) * height * 3);
    stbi_image_free(data);
  }
  // Mean brightness (0-255) of a box given as fractions of the frame.
  double brightness(double x0, double y0, double x1, double y1) const {
    double sum = 0;
    int n = 0;
    for (int y = static_cast<int>(y0 * height); y < static_cast<int>(y1 * height); ++y)
      for (int x = static_cast<int>(x0 * width); x < static_cast<int>(x1 * width); ++x) {
        const unsigned char* p = &rgb[(static_cast<size_t>(y) * width + x) * 3];
        sum += (p[0] + p[1] + p[2]) / 3.0;
        ++n;
      }
    return n ? sum / n : 0;
  }
};

class LoadingOverlay : public ::testing::TestWithParam<std::string> {};

TEST_P(LoadingOverlay, DarkensTheWholeSceneUnderTheAdvertWhileTheModeMenuLoads) {
  const std::string scene = GetParam();
  const std::string manager = scene == "MainGame" ? "GameManager" : "GameManagerIslands";
  GameRun run("overlay-" + scene);
  run.input({{{"t", 2.0}, {"press", manager + ".OnClickMenuButtonHUD"}},
             {{"t", 2.05}, {"release", manager + ".OnClickMenuButtonHUD"}}});
  const std::string shot = run.path("overlay.png");
  run.extra("--screenshot " + shot);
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
