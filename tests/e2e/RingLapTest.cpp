// A strong rider on the timed run: rides through every ring in order, lap
// after lap, with the throttle open. The rings come back with each lap, and
// the clock still runs out within about three minutes.

#include <cstdio>
#include <filesystem>
#include <vector>

#include <gtest/gtest.h>

#include "levels/GameManager.h"
#include "levels/PickupComeBack.h"
#include "platform/core/Runtime.h"
#include "support/ScriptedPlayer.h"

namespace outrider::testing {
namespace {

TEST(RingLap, EveryLapBringsTheRingsBackAndAStrongRunStillEndsInAboutThreeMinutes) {
  Runtime runtime(RuntimeConfig{std::filesystem::path(OUTRIDER_SOURCE_DIR) / "assets", {}, 1, true});
  runtime.loadScene("MainGame");
  ScriptedPlayer player(runtime);
  auto* manager = runtime.findComponent<GameManager>();
  ASSERT_NE(manager, nullptr);
  player.endWhen([&] { return manager->isGameOver(); });
  std::vector<glm::vec3> route;
  std::vector<PickupComeBack*> rings;
  for (SceneObject* ring : runtime.findByName("Rings")->children()) {
    route.push_back(ring->transform().position());
    rings.push_back(ring->find<PickupComeBack>());
  }
  ASSERT_GE(route.size(), 20u);
  Riding fast;
  fast.cruiseSpeed = 80.0f;
  fast.cornerSpeed = 30.0f;
  fast.arriveRadius = 3.0f;
  fast.timeoutSeconds = 400.0f;
  int laps = 0, scoreAfterFirstLap = 0;
  while (!manager->isGameOver() && player.secondsPlayed() < 400.0f && laps < 12) {
    if (!player.follow(route, fast)) break;
    laps += 1;
    if (laps == 1) scoreAfterFirstLap = manager->score;
    player.wait(0.1f);
  }
  player.wait(5.0f);  // out of time between rings, if not already
  const float played = player.secondsPlayed();
  std::printf("laps %d, played %.0f s, score %d (first lap %d)\n", laps, played, manager->score, scoreAfterFirstLap);
  ASSERT_TRUE(manager->isGameOver());
  EXPECT_GE(laps, 2) << "rode fewer than two whole laps";
  EXPECT_GT(manager->score, scoreAfterFirstLap + 100 * static_cast<int>(route.size()) / 2)
      << "the second lap found its rings gone";
  EXPECT_LT(played, 240.0f);
  EXPECT_GT(played, 90.0f);
}

}  // namespace
}  // namespace outrider::testing
