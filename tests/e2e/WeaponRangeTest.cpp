// The weapon range played through its on-screen buttons: each weapon's timing
// and damage, the missile button's cool-down, blasts, the energy bar, the
// pick-ups and the hazard pad, and game over, as a player meets them.
//
// The lane straight ahead of the start holds an energy cell (6 m), the hazard
// pad (13 m), a second cell (21 m) and a row of boxes (30 m) with crates piled
// behind the middle one.

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "e2e/GameRun.h"
#include "e2e/TimelineLines.h"

namespace outrider::e2e {
namespace {

constexpr double kFrame = 1.0 / 60.0;

std::vector<Json> shotsOf(const GameRun& run, int weapon) {
  std::vector<Json> found;
  for (const auto& e : run.events("combat.shot"))
    if (e["weapon"] == weapon) found.push_back(e);
  return found;
}
std::vector<Json> damageTo(const GameRun& run, const std::string& target) {
  std::vector<Json> found;
  for (const auto& e : run.events("range.damage"))
    if (e["target"] == target) found.push_back(e);
  return found;
}
double t(const Json& event) { return event["t"].get<double>(); }

TEST(WeaponRange, HoldingTheGunFiresAtOnceThenEveryQuarterSecondForFiveAShot) {
  GameRun run("range-gun");
  run.input({press(0.5, "ShootButton"), release(1.55, "ShootButton")});
  ASSERT_EQ(run.play("WeaponRange", 1.7f), 0) << run.stderrText();
  const auto shots = shotsOf(run, 1);
  ASSERT_EQ(shots.size(), 5u);
  EXPECT_NEAR(t(shots[0]), 0.5, kFrame + 1e-6);  // the frame the thumb lands
  for (size_t i = 1; i < shots.size(); ++i) {
    EXPECT_GE(t(shots[i]) - t(shots[i - 1]), 0.25 - 1e-6) << "shot " << i;
    EXPECT_LE(t(shots[i]) - t(shots[i - 1]), 0.25 + kFrame + 1e-6) << "shot " << i;
  }
  const auto hits = damageTo(run, "Boxes/Box2");
  ASSERT_EQ(hits.size(), 5u);
  for (const auto& hit : hits) EXPECT_EQ(hit["amount"], 5);
  EXPECT_EQ(run.component("Boxes/Box2", "RangeTarget")["health"], 60 - 25);
}

TEST(WeaponRange, OnePressGivesOneVolleyAndGreysTheButtonForTwoSeconds) {
  GameRun greyed("range-missile-greyed");
  greyed.input({press(0.5, "ShootMissileButton"), release(0.55, "ShootMissileButton")});
  ASSERT_EQ(greyed.play("WeaponRange", 1.5f), 0) << greyed.stderrText();
  EXPECT_EQ(greyed.component("CombatHud/Missiles", "Button")["interactable"], false);
  EXPECT_EQ(greyed.component("CombatHud/Missiles", "ShootMissileButton")["buttonClicked"], true);

  GameRun run("range-missile");
  // Presses at 1.0 and 2.0 land on the greyed button; the one at 2.6 comes after it is back.
  run.input({press(0.5, "ShootMissileButton"), release(0.55, "ShootMissileButton"),
             press(1.0, "ShootMissileButton"), release(1.05, "ShootMissileButton"),
             press(2.0, "ShootMissileButton"), release(2.05, "ShootMissileButton"),
             press(2.6, "ShootMissileButton"), release(2.65, "ShootMissileButton")});
  ASSERT_EQ(run.play("WeaponRange", 4.0f), 0) << run.stderrText();
  const auto back = run.calls("EnableButton");
  ASSERT_EQ(back.size(), 1u);  // the second press's cool-down is still running at the end
  EXPECT_NEAR(t(back[0]), 0.5 + 2.0, kFrame + 1e-6);
  EXPECT_EQ(run.component("CombatHud/Missiles", "Button")["interactable"], false);

  const auto launches = run.events("combat.missile");
  ASSERT_EQ(launches.size(), 8u);  // two volleys of one missile per launch point
  for (int volley = 0; volley < 2; ++volley) {
    std::set<std::string> points;
    const double start = t(launches[volley * 4]);
    EXPECT_NEAR(start, volley == 0 ? 0.5 : 2.6, kFrame + 1e-6);
    for (int i = 0; i < 4; ++i) {
      const Json& launch = launches[static_cast<size_t>(volley * 4 + i)];
      points.insert(launch["point"].get<std::string>());
      EXPECT_NEAR(t(launch) - start, 0.25 * i, kFrame + 1e-6);
    }
    EXPECT_EQ(points.size(), 4u);
  }
}

TEST(WeaponRange, EverySpreadRayDealsFifteenToTheTargetItMeets) {
  GameRun run("range-spread");
  run.input({press(0.5, "Shoot3Button"), release(0.6, "Shoot3Button")});
  ASSERT_EQ(run.play("WeaponRange", 0.8f), 0) << run.stderrText();
  ASSERT_EQ(shotsOf(run, 3).size(), 1u);
  for (const char* box : {"Boxes/Box1", "Boxes/Box2", "Boxes/Box3"}) {
    const auto hits = damageTo(run, box);
    ASSERT_EQ(hits.size(), 1u) << box;
    EXPECT_EQ(hits[0]["amount"], 15) << box;
  }
  EXPECT_EQ(run.events("range.damage").size(), 3u);
}

TEST(WeaponRange, ABlastHurtsEveryBoxInReachThrowsTheCratesAndTheBikeSetsNoMissileOff) {
  GameRun run("range-blast");
  run.input({press(0.5, "ShootMissileButton"), release(0.55, "ShootMissileButton")});
  ASSERT_EQ(run.play("WeaponRange", 2.2f), 0) << run.stderrText();
  const auto blasts = run.events("combat.blast");
  ASSERT_GE(blasts.size(), 3u);
  for (const auto& blast : blasts) {
    EXPECT_GT(blast["position"][2].get<double>(), 28.0) << "a missile went off before reaching the boxes";
    EXPECT_EQ(blast["enemyColliders"], 3);  // the middle box and both of its neighbours, 4 m away
  }
  for (const char* box : {"Boxes/Box1", "Boxes/Box2", "Boxes/Box3"})
    EXPECT_EQ(damageTo(run, box).size(), 3u) << box;
  EXPECT_TRUE(damageTo(run, "Boxes/Box0").empty());  // 8 m out: beyond the 5 m blast
  EXPECT_TRUE(damageTo(run, "Boxes/Box4").empty());
  EXPECT_EQ(run.component("Boxes/Box2", "RangeTarget")["broken"], true);
  EXPECT_EQ(run.component("GameController", "WeaponRangeManager")["targetsBroken"], 3);
  // The top crate of the pile behind the middle box is thrown well away.
  const Json top = run.object("Crates/Crate5")["position"];
  EXPECT_GT(std::abs(top[2].get<double>() - 32.5) + std::abs(top[1].get<double>() - 2.25), 1.0);
}

// Throttle until the bike is on the hazard pad, then the hand brake: it stays there.
std::vector<Json> parkOnThePad() {
  return {press(0.3, "AccelerateButton"), release(1.3, "AccelerateButton"), press(1.3, "HandBrakeButton")};
}

TEST(WeaponRange, AHitCostsEnergyThenInvincibilityAndACellIsRefusedAtFullButTakenAfter) {
  GameRun run("range-energy");
  run.input({press(0.3, "AccelerateButton"), release(1.8, "AccelerateButton"), press(1.8, "HandBrakeButton")});
  ASSERT_EQ(run.play("WeaponRange", 4.5f), 0) << run.stderrText();
  const auto lost = run.events("energy.lost");
  ASSERT_EQ(lost.size(), 1u);  // the pad is crossed inside the invincibility
  EXPECT_EQ(lost[0]["energy"], 80.0);
  const auto over = run.calls("DisableInvincibility");
  ASSERT_EQ(over.size(), 1u);
  EXPECT_NEAR(t(over[0]) - t(lost[0]), 1.5, kFrame + 1e-6);
  // The first cell was passed at full energy and is still there; the second refilled the bar.
  EXPECT_EQ(run.component("PickUps/Energy0", "EnergyPickUp")["collected"], false);
  EXPECT_EQ(run.object("PickUps/Energy0")["active"], true);
  const auto added = run.events("energy.added");
  ASSERT_EQ(added.size(), 1u);
  EXPECT_EQ(added[0]["energy"], 100.0);
  EXPECT_EQ(run.component("GameController", "EnergyManager")["energyAmount"], 100.0);
}

TEST(WeaponRange, StandingOnThePadDrainsTheBarOnceEndsTheRunOnceAndStartsTheRangeAgain) {
  GameRun run("range-game-over");
  run.input(parkOnThePad());
  ASSERT_EQ(run.play("WeaponRange", 13.0f), 0) << run.stderrText();
  const auto lost = run.events("energy.lost");
  ASSERT_EQ(lost.size(), 5u);  // 100 in five hits of 20, none while invincible
  for (size_t i = 1; i < lost.size(); ++i) EXPECT_GE(t(lost[i]) - t(lost[i - 1]), 1.5 - 1e-6);
  EXPECT_EQ(lost.back()["energy"], 0.0);
  const auto over = run.events("range.over");
  ASSERT_EQ(over.size(), 1u);
  EXPECT_DOUBLE_EQ(t(over[0]), t(lost.back()));
  const auto loads = run.events("scene.loaded");
  ASSERT_EQ(loads.size(), 2u);
  EXPECT_NEAR(t(loads[1]) - t(over[0]), 2.5, 2 * kFrame);
  // The fresh range: a full bar again.
  EXPECT_EQ(run.component("GameController", "EnergyManager")["energyAmount"], 100.0);
}

}  // namespace
}  // namespace outrider::e2e
