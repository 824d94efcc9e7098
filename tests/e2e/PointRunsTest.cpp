// The timed run "MainGame" and the islands run "Islands" played by the real
// program through their on-screen buttons, checked through the event log,
// the state dump and the store.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "e2e/GameRun.h"
#include "e2e/RunReadings.h"
#include "e2e/TimelineLines.h"

namespace outrider::e2e {
namespace {

struct Course {
  const char* scene;
  const char* manager;
  const char* bestKey;
  int startTime;
};
void PrintTo(const Course& course, std::ostream* out) { *out << course.scene; }

const Course kTimed{"MainGame", "GameManager", "highscore", 60};
const Course kIslands{"Islands", "GameManagerIslands", "highscoreIslands", 90};

// The advertising manager answers an ask with a show, or with a fresh load when none is ready.
bool advertAskedAt(const GameRun& run, double t) {
  for (const char* event : {"ad.show", "ad.request"})
    for (const auto& e : run.events(event))
      if (std::abs(e["t"].get<double>() - t) < 1e-6) return true;
  return false;
}

// A short burst of throttle from the start, then the brake: through the first
// ring of the timed run (6 m ahead) or the first orb of the islands run.
std::vector<Json> rideThroughTheFirstPickup() {
  return {press(0.5, "AccelerateButton"), release(2.0, "AccelerateButton"), press(2.0, "BrakeButton"),
          release(3.0, "BrakeButton")};
}

// Writes of the run's best score (the upgrade points are written too).
std::vector<Json> bestWrites(const GameRun& run, const Course& course) {
  std::vector<Json> found;
  for (const auto& e : run.events("store.write"))
    if (e["key"] == course.bestKey) found.push_back(e);
  return found;
}

class PointRuns : public ::testing::TestWithParam<Course> {};

TEST_P(PointRuns, WithoutPickupsTheClockShowsOneLessAfterASecondAndTheRunEndsOnTheTickThatShowsZero) {
  const Course& course = GetParam();
  GameRun first(std::string("clock-") + course.scene);
  ASSERT_EQ(first.play(course.scene, 1.05f), 0) << first.stderrText();
  EXPECT_EQ(shown(first, "RunHud/Time/Value"), std::to_string(course.startTime - 1));

  GameRun run(std::string("no-pickups-") + course.scene);
  ASSERT_EQ(run.play(course.scene, static_cast<float>(course.startTime) + 2.0f), 0) << run.stderrText();
  const auto ticks = run.calls("DecreaseTime");
  ASSERT_EQ(ticks.size(), static_cast<size_t>(course.startTime));  // and none after the one that showed 0
  const auto over = run.events("pointrun.over");
  ASSERT_EQ(over.size(), 1u);
  EXPECT_DOUBLE_EQ(over[0]["t"].get<double>(), ticks.back()["t"].get<double>());
  EXPECT_EQ(over[0]["score"], 0);
  EXPECT_EQ(over[0]["best"], 0);
  EXPECT_EQ(shown(run, "RunHud/Time/Value"), "0");
  EXPECT_TRUE(active(run, "GameOverCanvas"));
  EXPECT_EQ(shown(run, "GameOverCanvas/Dim/Card/Score"), "0");
  EXPECT_EQ(shown(run, "GameOverCanvas/Dim/Card/Best"), "0");
  EXPECT_TRUE(run.events("store.write").empty()) << "0 is not better than the fresh store's 0";
  EXPECT_TRUE(advertAskedAt(run, over[0]["t"]));
}

TEST_P(PointRuns, ABetterScoreIsStoredAndAnEqualOneIsNotRewritten) {
  const Course& course = GetParam();
  GameRun run(std::string("best-") + course.scene);
  run.input(rideThroughTheFirstPickup());
  const float seconds = static_cast<float>(course.startTime) + 12.0f;  // the timed run gains seconds from its ring
  ASSERT_EQ(run.play(course.scene, seconds), 0) << run.stderrText();
  auto over = run.events("pointrun.over");
  ASSERT_EQ(over.size(), 1u);
  const int score = over[0]["score"];
  EXPECT_GE(score, 100);
  EXPECT_EQ(over[0]["best"], score);
  auto writes = bestWrites(run, course);
  ASSERT_EQ(writes.size(), 1u);
  EXPECT_EQ(writes[0]["value"], score);
  EXPECT_TRUE(advertAskedAt(run, over[0]["t"]));

  // The same ride on the same store: the same score, which is not better.
  ASSERT_EQ(run.play(course.scene, seconds), 0) << run.stderrText();
  over = run.events("pointrun.over");
  ASSERT_EQ(over.size(), 1u);
  EXPECT_EQ(over[0]["score"], score);
  EXPECT_EQ(over[0]["best"], score);
  EXPECT_TRUE(bestWrites(run, course).empty());
  EXPECT_EQ(shown(run, "GameOverCanvas/Dim/Card/Score"), std::to_string(score));
  EXPECT_EQ(shown(run, "GameOverCanvas/Dim/Card/Best"), std::to_string(score));
}

TEST_P(PointRuns, TheMenuButtonShowsTheLoadingOverlayAsksForAnAdvertAndLoadsTheModeMenuOneSecondLater) {
  const Course& course = GetParam();
  const std::string menu = std::string(course.manager) + ".OnClickMenuButtonHUD";
  GameRun run(std::string("menu-") + course.scene);
  run.input(tap(3.0, menu));
  ASSERT_EQ(run.play(course.scene, 3.6f), 0) << run.stderrText();
  const auto clicks = run.calls("OnClickMenuButtonHUD");
  ASSERT_EQ(clicks.size(), 1u);
  const double clicked = clicks[0]["t"];
  EXPECT_TRUE(active(run, "LoadingScreen"));
  EXPECT_TRUE(advertAskedAt(run, clicked));
  EXPECT_TRUE(run.events("scene.load-requested").empty());
  EXPECT_EQ(shown(run, "RunHud/Time/Value"), std::to_string(course.startTime - 3));

  ASSERT_EQ(run.play(course.scene, 4.5f), 0) << run.stderrText();
  const auto requested = run.events("scene.load-requested");
  ASSERT_EQ(requested.size(), 1u);
  EXPECT_EQ(requested[0]["scene"], "GameMode");
  EXPECT_NEAR(requested[0]["t"].get<double>() - run.calls("OnClickMenuButtonHUD")[0]["t"].get<double>(), 1.0, 0.02);
  EXPECT_EQ(scenesLoaded(run), (std::vector<std::string>{course.scene, "GameMode"}));
  // The countdown stopped with the click.
  EXPECT_EQ(run.calls("DecreaseTime").size(), 3u);
}

INSTANTIATE_TEST_SUITE_P(BothRuns, PointRuns, ::testing::Values(kTimed, kIslands),
                         [](const auto& info) { return std::string(info.param.scene); });

TEST(TimedRun, ARingTakenScores100And1SecondThenHidesAndCannotScoreAgainAtOnce) {
  GameRun run("rings");
  // Forward through the first ring, then brake into reverse and back through where it was.
  run.input({press(0.5, "AccelerateButton"), release(2.0, "AccelerateButton"), press(2.0, "BrakeButton"),
             release(7.0, "BrakeButton")});
  ASSERT_EQ(run.play("MainGame", 7.5f), 0) << run.stderrText();
  const auto pickups = run.events("pointrun.pickup");
  ASSERT_EQ(pickups.size(), 1u);
  const auto ticks = run.calls("DecreaseTime");
  int ticked = 0;
  for (const auto& tick : ticks) ticked += tick["t"].get<double>() <= pickups[0]["t"].get<double>() ? 1 : 0;
  EXPECT_EQ(pickups[0]["score"], 100);
  EXPECT_EQ(pickups[0]["time"], 60 - ticked + 1);
  // Back behind the first ring (at z = 56) where it started: it went through the taken ring's place.
  EXPECT_LT(run.object("Motorbike")["position"][2].get<double>(), 56.0);
  EXPECT_EQ(shown(run, "RunHud/Score/Value"), "100");
  EXPECT_EQ(shown(run, "RunHud/PopUp/Points"), "+100");
  EXPECT_EQ(shown(run, "RunHud/PopUp/Seconds"), "+1 Time");
  EXPECT_FALSE(active(run, "Rings/Ring0/Ring"));
  EXPECT_FALSE(active(run, "Rings/Ring0/Halo"));
  EXPECT_TRUE(active(run, "Rings/Ring0/Burst"));
  EXPECT_TRUE(active(run, "Rings/Ring1/Ring"));
}

// A whole timed run ridden hard through the driving buttons, several thumbs at
// once: throttle held from the start (let go and pressed again), the nitro
// pressed twice and held up the first straight, steering flung left and right
// into the hills and their rim at full throttle. Every crash is put back and
// the ride goes on to the end of the clock, the panel shows the run's score
// as the best, the store keeps it, and the next run's panel shows it again.
std::vector<Json> rideTheWholeRunHard() {
  auto hold = [](double from, double to, const std::string& control, int finger) {
    return std::vector<Json>{{{"t", from}, {"press", control}, {"id", finger}},
                             {{"t", to}, {"release", control}, {"id", finger}}};
  };
  return hold(0.5, 12.0, "AccelerateButton", 1) + hold(12.05, 90.0, "AccelerateButton", 1) +
         hold(3.0, 3.05, "NitroButton", 2) + hold(3.1, 7.0, "NitroButton", 2) + hold(30.0, 33.0, "NitroButton", 2) +
         hold(6.8, 8.0, "LeftButton", 3) + hold(15.0, 16.0, "RightButton", 3) + hold(20.0, 21.5, "LeftButton", 3) +
         hold(40.0, 41.0, "LeftButton", 3) + hold(50.0, 50.5, "RightButton", 3) +
         // The advert at the end is closed (twice: the second tap finds nothing).
         tap(75.0, "HouseAdvertClose") + tap(75.5, "HouseAdvertClose");
}

TEST(TimedRun, AWholeRunRiddenHardThroughTheButtonsEndsOnThePanelAndItsScoreIsKeptAsTheBest) {
  GameRun run("whole-run");
  run.input(rideTheWholeRunHard());
  ASSERT_EQ(run.play("MainGame", 77.0f), 0) << run.stderrText();
  const auto pickups = run.events("pointrun.pickup");
  ASSERT_GE(pickups.size(), 5u) << "full throttle takes the first straight's rings";
  EXPECT_LT(pickups[4]["t"].get<double>(), 7.5);
  const auto over = run.events("pointrun.over");
  ASSERT_EQ(over.size(), 1u);
  // Thrown into the rim, the bike is put back and rides on: every crash long
  // enough before the end has its put-back.
  size_t crashes = 0;
  for (const auto& crash : run.events("bike.crash"))
    crashes += crash["t"].get<double>() < over[0]["t"].get<double>() - 2.6 ? 1 : 0;
  EXPECT_GE(crashes, 1u) << "a hard ride meets the rim";
  EXPECT_GE(run.events("bike.put-back").size(), crashes);
  const auto ticks = run.calls("DecreaseTime");
  ASSERT_FALSE(ticks.empty());
  EXPECT_DOUBLE_EQ(over[0]["t"].get<double>(), ticks.back()["t"].get<double>()) << "ended by the clock";
  EXPECT_EQ(static_cast<int>(ticks.size()), 60 + static_cast<int>(pickups.size())) << "a second for every ring";
  const int score = over[0]["score"];
  EXPECT_EQ(score, 100 * static_cast<int>(pickups.size()));
  EXPECT_EQ(over[0]["best"], score);
  EXPECT_EQ(shown(run, "RunHud/Time/Value"), "0");
  EXPECT_TRUE(run.object("GameOverCanvas/Dim/Card/Score")["inPlay"].get<bool>());
  EXPECT_EQ(shown(run, "GameOverCanvas/Dim/Card/Score"), std::to_string(score));
  EXPECT_EQ(shown(run, "GameOverCanvas/Dim/Card/Best"), std::to_string(score));
  EXPECT_EQ(shown(run, "GameOverCanvas/Dim/Card/Earned"), "+" + std::to_string(score / 10) + " UPGRADE POINTS");
  const auto writes = bestWrites(run, kTimed);
  ASSERT_EQ(writes.size(), 1u);
  EXPECT_EQ(writes[0]["value"], score);

  // The next run, left alone, scores nothing; its panel shows the kept best.
  run.input({});
  ASSERT_EQ(run.play("MainGame", 62.0f), 0) << run.stderrText();
  ASSERT_EQ(run.events("pointrun.over").size(), 1u);
  EXPECT_EQ(shown(run, "GameOverCanvas/Dim/Card/Score"), "0");
  EXPECT_EQ(shown(run, "GameOverCanvas/Dim/Card/Best"), std::to_string(score));
  EXPECT_TRUE(bestWrites(run, kTimed).empty());
}

TEST(TimedRun, ATakenRingIsBack75SecondsLater) {
  GameRun run("ring-back");
  run.input(rideThroughTheFirstPickup());
  ASSERT_EQ(run.play("MainGame", 78.0f), 0) << run.stderrText();
  const auto pickups = run.events("pointrun.pickup");
  ASSERT_GE(pickups.size(), 1u);
  ASSERT_LT(pickups[0]["t"].get<double>(), 3.0);
  EXPECT_TRUE(active(run, "Rings/Ring0/Ring"));
  const auto back = run.calls("ComeBack");
  ASSERT_FALSE(back.empty());
  EXPECT_NEAR(back[0]["t"].get<double>() - pickups[0]["t"].get<double>(), 75.0, 0.1);
}

TEST(TimedRun, RestartPlaysAgainInPlaceFromTheStartValueWithTheScoreAtZero) {
  GameRun run("restart-timed");
  // One ring (+2 s): the run ends at 62 s; the advert closes, then restart.
  run.input(rideThroughTheFirstPickup() + tap(68.0, "HouseAdvertClose") + tap(68.5, "GameManager.RestartGame"));
  ASSERT_EQ(run.play("MainGame", 70.0f), 0) << run.stderrText();
  ASSERT_EQ(run.events("pointrun.over").size(), 1u);
  ASSERT_EQ(run.calls("RestartGame").size(), 1u);
  EXPECT_EQ(shown(run, "RunHud/Time/Value"), "59");  // one tick after the restart, from 60 again
  EXPECT_EQ(shown(run, "RunHud/Score/Value"), "0");
  EXPECT_FALSE(active(run, "GameOverCanvas"));
  EXPECT_EQ(scenesLoaded(run), std::vector<std::string>{"MainGame"});  // in place, no reload
  EXPECT_EQ(run.events("ad.show").size(), 1u);  // no advert for the restart
  EXPECT_TRUE(active(run, "Rings/Ring0/Ring")) << "a restart brings the taken rings back";
}

TEST(IslandsRun, AFallIntoTheSeaEndsTheRunAndRestartGivesTheFull90Seconds) {
  GameRun run("sea");
  // Off the side of the start island.
  run.input({press(0.5, "AccelerateButton"), press(1.0, "RightButton"), release(2.5, "RightButton")});
  ASSERT_EQ(run.play("Islands", 12.0f), 0) << run.stderrText();
  const auto fell = run.calls("FellIntoWater");
  ASSERT_EQ(fell.size(), 1u);
  const auto over = run.events("pointrun.over");
  ASSERT_EQ(over.size(), 1u);
  EXPECT_DOUBLE_EQ(over[0]["t"].get<double>(), fell[0]["t"].get<double>());
  EXPECT_TRUE(advertAskedAt(run, over[0]["t"]));
  EXPECT_TRUE(active(run, "GameOverCanvas"));
  EXPECT_LT(fell[0]["t"].get<double>(), 12.0);
  const int ticksBeforeTheFall = static_cast<int>(run.calls("DecreaseTime").size());
  EXPECT_EQ(shown(run, "RunHud/Time/Value"), std::to_string(90 - ticksBeforeTheFall));
  // Game over parks the bike back on the start island.
  const Json bike = run.object("Motorbike");
  EXPECT_NEAR(bike["position"][0].get<double>(), 45.0, 1.0);
  EXPECT_NEAR(bike["position"][2].get<double>(), 50.0, 1.0);
  EXPECT_GT(bike["position"][1].get<double>(), 5.0);

  GameRun again("sea-restart");
  const double closeAt = over[0]["t"].get<double>() + 2.5;
  again.input(std::vector<Json>{press(0.5, "AccelerateButton"), press(1.0, "RightButton"), release(2.5, "RightButton")} +
              tap(closeAt, "HouseAdvertClose") + tap(closeAt + 0.5, "GameManagerIslands.RestartGame"));
  ASSERT_EQ(again.play("Islands", static_cast<float>(closeAt) + 1.7f), 0) << again.stderrText();
  ASSERT_EQ(again.calls("RestartGame").size(), 1u);
  EXPECT_EQ(shown(again, "RunHud/Time/Value"), "89");
  EXPECT_EQ(shown(again, "RunHud/Score/Value"), "0");
  EXPECT_FALSE(active(again, "GameOverCanvas"));
  EXPECT_EQ(scenesLoaded(again), std::vector<std::string>{"Islands"});
}

TEST(ModeMenu, ItsButtonsLeadToBothRunsAndBackWithOneAdvertisingManager) {
  GameRun run("mode-menu");
  run.input(tap(0.5, "GameModeManager.PlayStandardMode") + tap(3.0, "GameManager.OnClickMenuButtonHUD") +
            tap(7.0, "HouseAdvertClose") + tap(7.5, "GameModeManager.PlayIslandsMode"));
  ASSERT_EQ(run.play("GameMode", 9.0f), 0) << run.stderrText();
  EXPECT_EQ(scenesLoaded(run), (std::vector<std::string>{"GameMode", "MainGame", "GameMode", "Islands"}));
  int managers = 0, music = 0;
  const Json dump = run.state();
  for (const auto& object : dump["objects"]) {
    managers += object["name"] == "AdmobManager" ? 1 : 0;
    music += object["tag"] == "Music" ? 1 : 0;
  }
  EXPECT_EQ(managers, 1);
  EXPECT_EQ(music, 1);  // made by the music button on the first visit, found again on the second
  // The copy that came with the second visit to the menu left before asking for anything.
  EXPECT_EQ(run.events("ad.request").size(), 2u);  // the first one, and the one after the advert closed
}

}  // namespace
}  // namespace outrider::e2e
