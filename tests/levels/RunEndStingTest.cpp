// The end of a point run is heard: a sting starts as the game-over panel
// comes up, with the engine gone quiet, not dead silence.

#include <cstdio>
#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "levels/PointRunManager.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Runtime.h"
#include "support/MixedSound.h"
#include "support/TempFolder.h"

namespace outrider::testing {
namespace {

// The parameter is the name of a scene, loaded from the project's own assets, so the test also
// covers how those scenes are set up.
class RunEndSting : public ::testing::TestWithParam<std::string> {};

TEST_P(RunEndSting, StartsWithThePanelAndNotBefore) {
  const TempFolder folder("outrider-sting-");
  const std::filesystem::path data = folder.path() / "data";
  // Assets come from the source tree, while the store's data goes to a temporary folder that
  // belongs to this test.
  Runtime runtime(RuntimeConfig{std::filesystem::path(OUTRIDER_SOURCE_DIR) / "assets", data, 1, true});
  AudioSystem& audio = listenTo(runtime);
  runtime.loadScene(GetParam());
  auto frames = [&](int n) {
    for (int i = 0; i < n; ++i) runtime.frame(1.0f / 60.0f);
  };
  frames(2);
  PointRunManager& manager = *runtime.findComponent<PointRunManager>();
  SceneObject& panel = *manager.gameOverCanvas;
  // The sound sits on the panel object itself, so showing the panel can start it.
  AudioSource* sting = panel.find<AudioSource>();
  ASSERT_NE(sting, nullptr);
  EXPECT_EQ(sting->clip, "runOver");
  EXPECT_FALSE(sting->isPlaying()) << "the sting waits for the end of the run";
  manager.timeInGame = 1;  // the next tick ends the run
  int waited = 0;
  // Ticks come once a second, so 120 frames, two seconds, are enough. The bound keeps a run that
  // does not end from hanging the test.
  for (; waited < 120 && !panel.isShown(); ++waited) frames(1);
  ASSERT_TRUE(panel.isShown());
  EXPECT_TRUE(sting->isPlaying());
  // The result is thrown away on purpose: it empties what was mixed so far, so the next call
  // covers just the 30 frames after the panel.
  heard(audio);
  frames(30);
  const std::vector<float> atTheEnd = heard(audio);
  // With the engine silent, it cannot be what lifts the level measured below.
  EXPECT_FALSE(runtime.findByName("Motorbike")->find<AudioSource>()->isPlaying()) << "the engine runs on";
  std::printf("%s: %.1f dBFS in the half second after the panel\n", GetParam().c_str(), dbfs(atTheEnd));
  EXPECT_GT(dbfs(atTheEnd), -30.0f) << "the end of the run is silent";
}

INSTANTIATE_TEST_SUITE_P(PointRuns, RunEndSting, ::testing::Values("MainGame", "Islands"),
                         [](const auto& info) { return info.param; });

}  // namespace
}  // namespace outrider::testing
