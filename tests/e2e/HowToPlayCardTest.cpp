// The first level opens under its how-to-play card: the real program, a player
// who reads slowly, leans on the throttle key under the card, and leaves it by
// its START button or by the back key.

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "e2e/GameRun.h"
#include "e2e/RunReadings.h"
#include "e2e/TimelineLines.h"

namespace outrider::e2e {
namespace {

float energyLeft(const GameRun& run) { return run.component("GameController", "EnergyManager")["energyAmount"]; }
float distanceFromStart(const GameRun& run) {
  const Json at = run.object("Motorbike")["position"], start = run.object("BikeStart")["position"];
  float squared = 0.0f;
  for (int i : {0, 2}) squared += (at[i].get<float>() - start[i].get<float>()) * (at[i].get<float>() - start[i].get<float>());
  return std::sqrt(squared);
}
// The start text and the hint going away on their own timers.
size_t textsGone(const GameRun& run) {
  size_t gone = 0;
  for (const Json& call : run.calls("Deactivate"))
    gone += call["component"] == "StartText" || call["component"] == "InstructionText";
  return gone;
}
std::vector<Json> throttleKey(double from, double to) {
  return {{{"t", from}, {"key", "w"}, {"down", true}}, {{"t", to}, {"key", "w"}, {"down", false}}};
}

TEST(HowToPlayCard, TheLevelWaitsUnderItUntilStartThenPlays) {
  // Forty seconds on the card used to be long enough for the enemies to walk
  // up and shoot the bike out of energy behind it.
  GameRun reading("how-to-play-reading");
  reading.input(throttleKey(1.0, 40.0));
  ASSERT_EQ(reading.play("Levelw1l1", 40.0f), 0) << reading.stderrText();
  EXPECT_TRUE(active(reading, "HowToPlay"));
  EXPECT_TRUE(reading.events("energy.lost").empty());
  EXPECT_TRUE(reading.events("mission.over").empty());
  EXPECT_EQ(energyLeft(reading), 100.0f);
  EXPECT_LT(distanceFromStart(reading), 0.5f) << "the throttle key rode the bike under the card";
  EXPECT_EQ(textsGone(reading), 0u) << "the start texts wait for the card";

  GameRun started("how-to-play-started");
  started.input(throttleKey(1.0, 45.0) + tap(40.0, "HowToPlay/Dim/Card/Start"));
  ASSERT_EQ(started.play("Levelw1l1", 45.0f), 0) << started.stderrText();
  EXPECT_FALSE(active(started, "HowToPlay"));
  EXPECT_GT(distanceFromStart(started), 10.0f) << "the held key rides on once the card is gone";
  EXPECT_EQ(textsGone(started), 2u) << "the start text and the hint each came and went";
  EXPECT_FALSE(active(started, "PauseMenu"));
}

TEST(HowToPlayCard, TheBackKeyPutsItAwayRatherThanPausingUnderIt) {
  GameRun run("how-to-play-back-key");
  run.input(key(1.0, "escape") + throttleKey(1.5, 6.0));
  ASSERT_EQ(run.play("Levelw1l1", 6.0f), 0) << run.stderrText();
  EXPECT_FALSE(active(run, "HowToPlay"));
  EXPECT_FALSE(active(run, "PauseMenu"));
  EXPECT_GT(distanceFromStart(run), 5.0f);
}

TEST(HowToPlayCard, LeavingTheGameUnderItOpensNoPauseUnderTheCard) {
  // The level is held already: coming back finds the card, and START rides on.
  GameRun run("how-to-play-away");
  run.input(std::vector<Json>{{{"t", 2.0}, {"window", "away"}}, {{"t", 3.0}, {"window", "back"}}} +
            tap(4.0, "HowToPlay/Dim/Card/Start") + throttleKey(4.5, 7.0));
  ASSERT_EQ(run.play("Levelw1l1", 7.0f), 0) << run.stderrText();
  EXPECT_FALSE(active(run, "PauseMenu"));
  EXPECT_GT(distanceFromStart(run), 5.0f);
}

}  // namespace
}  // namespace outrider::e2e
