// The enemy lab played whole: enemies hunt the bike over the navigation mesh,
// hurt it until it runs out of energy and then all stop; a hard ride through
// them leaves every enemy on the floor of the arena.

#include <cmath>
#include <set>

#include "e2e/GameRun.h"
#include "e2e/TimelineLines.h"

namespace outrider::e2e {
namespace {

// Plays the lab through GameRun, mostly with scripted button presses, and judges the fight
// afterwards from the state dump and the log of calls and events. enemiesOf boils the dump down to
// a short list of enemies that most of the tests share. Each test starts its own named run, so
// none depends on what another left behind.
struct Enemy {
  std::string kind;
  Json position;
  bool aiOn = false;
};

// An object needs both the Enemy tag and one of the two AI components to be listed. The list keeps
// the dump's order, which the seed test relies on when it compares two runs entry by entry.
std::vector<Enemy> enemiesOf(const Json& dump) {
  std::vector<Enemy> found;
  for (const auto& o : dump["objects"]) {
    if (o["tag"] != "Enemy") continue;
    for (const auto& c : o["components"])
      if (c["type"] == "EnemyAI" || c["type"] == "EnemyMeleeAIBasic")
        found.push_back({o["name"].get<std::string>(), o["position"], c["enabled"].get<bool>()});
  }
  return found;
}

TEST(EnemyLabTest, EnemiesWearTheParkedBikeDownAndAllStopWhenItIsOutOfEnergy) {
  GameRun run("lab-parked");
  // No input is given: the bike stays parked and 40 s is time enough for the enemies to drain it.
  ASSERT_EQ(run.play("EnemyLab", 40), 0) << run.stderrText();
  const Json energy = run.component("GameController", "EnergyManager");
  EXPECT_EQ(energy["outOfEnergy"], true);
  EXPECT_EQ(energy["energyAmount"], 0.0);
  EXPECT_EQ(run.component("GameController", "EnemyLabManager")["gameOver"], true);
  EXPECT_EQ(run.object("LabPanels/OutOfEnergy")["active"], true) << "the panel is on screen";

  const auto enemies = enemiesOf(run.state());
  ASSERT_EQ(enemies.size(), 5u);
  // Kinds are object names and several enemies share one, so five enemies come down to three
  // entries in the set.
  std::set<std::string> kinds;
  for (const Enemy& e : enemies) {
    kinds.insert(e.kind);
    EXPECT_FALSE(e.aiOn) << e.kind << " still hunts after the player ran out of energy";
  }
  EXPECT_EQ(kinds, (std::set<std::string>{"RangedEnemy", "MeleeEnemy", "MeleeEnemyAvoiding"}));
  // Both kinds hurt: strikes play their sounds from the clips, shots leave the pool.
  EXPECT_FALSE(run.calls("PlayAttackSound").empty()) << "no melee strike reached the bike";
  // Counts the projectile objects in the final dump whatever state they are in, so it measures the
  // pool and not the shots fired.
  int shots = 0;
  const Json dump = run.state();
  for (const auto& o : dump["objects"])
    if (o["name"] == "EnemyProjectile") shots += 1;
  EXPECT_GE(shots, 24) << "the pool is made up front";
}

TEST(EnemyLabTest, RestartPressedTwiceOnTheOutOfEnergyPanelReloadsTheLabOnce) {
  GameRun run("lab-restart");
  // The first press comes at 38 s because the panel must already be up, which takes the enemies
  // most of the run. The second follows 0.1 s later, and the run ends at 39 s, before the reloaded
  // fight can drain the energy again.
  run.input({press(38.0, "EnemyLabManager.RestartLab"), release(38.05, "EnemyLabManager.RestartLab"),
             press(38.1, "EnemyLabManager.RestartLab"), release(38.15, "EnemyLabManager.RestartLab")});
  ASSERT_EQ(run.play("EnemyLab", 39), 0) << run.stderrText();
  EXPECT_EQ(run.events("scene.loaded").size(), 2u) << "the first load and one reload";
  EXPECT_EQ(run.calls("RestartLab").size(), 1u) << "the second press finds the panel gone";
  const Json energy = run.component("GameController", "EnergyManager");
  EXPECT_EQ(energy["outOfEnergy"], false);
  EXPECT_EQ(run.object("LabPanels/OutOfEnergy")["active"], false);
  EXPECT_EQ(enemiesOf(run.state()).size(), 5u);
}

TEST(EnemyLabTest, TheGunDefeatsEnemiesEachCountedOnceAndGoneThreeSecondsLater) {
  GameRun run("lab-gun");
  // Both guns are held until 14 s and the run goes on to 18 s, so even an enemy beaten by the last
  // shots has its three seconds to disappear.
  run.input({press(1.0, "ShootButton"), press(6.0, "Shoot3Button"), release(14.0, "Shoot3Button"),
             release(14.0, "ShootButton")});
  ASSERT_EQ(run.play("EnemyLab", 18), 0) << run.stderrText();
  int defeated = 0;
  const Json dump = run.state();
  for (const auto& o : dump["objects"]) {
    if (o["tag"] != "Enemy") continue;
    for (const auto& c : o["components"])
      if (c["type"] == "EnemyHealth" && c["isDefeated"] == true) {
        ++defeated;
        EXPECT_EQ(c["currentHealthAmount"], 0);
        EXPECT_EQ(o["active"], false) << o["name"] << " is still there after its defeat";
      }
  }
  ASSERT_GE(defeated, 1) << "the gun defeated nobody";
  // The manager's count must drop once per defeat: with two defeated out of five it reads 3, and a
  // defeat counted twice would show as 2.
  EXPECT_EQ(run.component("GameController", "EnemyLabManager")["numberOfEnemies"], 5 - defeated);
  EXPECT_EQ(static_cast<int>(run.calls("DeactivateObject").size()), defeated) << "each leaves once";
  // The text is read by position, so it must remain the second component of this object in the
  // scene.
  EXPECT_EQ(run.object("LabHud/Enemies/Value")["components"][1]["text"], std::to_string(5 - defeated));
}

TEST(EnemyLabTest, AFullThrottleRideThroughTheEnemiesLeavesThemAllOnTheArenaFloor) {
  GameRun run("lab-ride");
  // The throttle is pressed once and never released, so the bike keeps driving through both turns
  // and the hand brake until the run ends.
  run.input({press(0.3, "AccelerateButton"), press(0.3, "NitroButton"), press(2.0, "RightButton"),
             release(3.5, "RightButton"), release(4.0, "NitroButton"), press(5.0, "LeftButton"),
             release(7.5, "LeftButton"), press(9.0, "HandBrakeButton"), release(10.0, "HandBrakeButton"),
             press(10.5, "LeftButton"), release(12.0, "LeftButton")});
  ASSERT_EQ(run.play("EnemyLab", 14), 0) << run.stderrText();
  for (const Enemy& e : enemiesOf(run.state())) {
    const double x = e.position[0], y = e.position[1], z = e.position[2];
    EXPECT_LT(std::abs(x), 45.0) << e.kind;
    EXPECT_LT(std::abs(z), 45.0) << e.kind;
    // Height may differ by 0.3 either way, which catches an enemy knocked into the air as well as
    // one pushed through the floor.
    EXPECT_NEAR(y, 0.0, 0.3) << e.kind << " left the floor";
  }
}

TEST(EnemyLabTest, OneSeedPlaysTheSameFightTwice) {
  std::vector<Json> positions;
  for (const char* name : {"lab-seed-a", "lab-seed-b"}) {
    GameRun run(name);
    run.input({press(0.5, "AccelerateButton"), release(2.0, "AccelerateButton")});
    ASSERT_EQ(run.extra({"--seed", "11"}).play("EnemyLab", 8), 0) << run.stderrText();
    Json here = Json::array();
    for (const Enemy& e : enemiesOf(run.state())) here.push_back(e.position);
    // The energy goes in as the last entry, so the two fights must agree on the damage done as
    // well as on where the enemies stand.
    here.push_back(run.component("GameController", "EnergyManager")["energyAmount"]);
    positions.push_back(here);
  }
  // The comparison is exact: with one seed and one timeline even a tiny drift is a failure.
  EXPECT_EQ(positions[0], positions[1]);
}

}  // namespace
}  // namespace outrider::e2e
