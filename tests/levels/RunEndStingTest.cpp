// The end of a point run is heard: a sting starts as the game-over panel comes up.

#include <unistd.h>

#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "levels/PointRunManager.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Runtime.h"

namespace outrider::testing {
namespace {

class RunEndSting : public ::testing::TestWithParam<std::string> {};

TEST_P(RunEndSting, StartsWithThePanelAndNotBefore) {
  const std::filesystem::path data =
      std::filesystem::temp_directory_path() / ("outrider-sting-" + std::to_string(::getpid()) + GetParam());
  Runtime runtime(RuntimeConfig{std::filesystem::path(OUTRIDER_SOURCE_DIR) / "assets", data, 1, true});
  runtime.loadScene(GetParam());
  auto frames = [&](int n) {
    for (int i = 0; i < n; ++i) runtime.frame(1.0f / 60.0f);
  };
  frames(2);
  PointRunManager& manager = *runtime.findComponent<PointRunManager>();
  SceneObject& panel = *manager.gameOverCanvas;
  AudioSource* sting = panel.find<AudioSource>();
  ASSERT_NE(sting, nullptr);
  EXPECT_EQ(sting->clip, "runOver");
  EXPECT_FALSE(sting->isPlaying()) << "the sting waits for the end of the run";
  manager.timeInGame = 1;  // the next tick ends the run
  frames(70);
  ASSERT_TRUE(panel.isShown());
  EXPECT_TRUE(sting->isPlaying());
  std::filesystem::remove_all(data);
}

INSTANTIATE_TEST_SUITE_P(PointRuns, RunEndSting, ::testing::Values("MainGame", "Islands"),
                         [](const auto& info) { return info.param; });

}  // namespace
}  // namespace outrider::testing
