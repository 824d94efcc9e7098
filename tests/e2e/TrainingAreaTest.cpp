// The training area as it ships: its wandering targets, the scripted player
// shooting them all down through the fire buttons, the panel and its advert,
// and falls that cost nothing.

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "levels/training/GameManagerTrainingArea.h"
#include "levels/training/TargetTrainingObject.h"
#include "levels/training/TrainingObjectSpawner.h"
#include "motorbike/BikeControl.h"
#include "platform/navigation/NavigationAgent.h"
#include "platform/physics/RigidBody.h"
#include "platform/ui/Text.h"
#include "ArenaRun.h"

namespace outrider::testing {
namespace {

// Counter text as the label shows it, what is left before the total: targets(9, 12) gives "Targets
// 9/12". The tests compare it for equality, so a change of the label's wording has to be made here
// too.
std::string targets(int left, int of) { return "Targets " + std::to_string(left) + "/" + std::to_string(of); }

// Twelve seeds, each with a scene of its own, show the range of the count; one more run then
// follows the positions of the same targets over time.
TEST(TrainingArea, SpawnsTenToFourteenTargetsThatWanderAndPause) {
  std::set<int> counts;
  for (uint64_t seed = 1; seed <= 12; ++seed) {
    ArenaRun run("TrainingArea", seed);
    const int n = static_cast<int>(run.all<TargetTrainingObject>().size());
    // The objects in the scene, the spawner's number and the label on the screen must all agree on
    // the count.
    EXPECT_EQ(run.manager<TrainingObjectSpawner>().numberOfTrainingObjects, n);
    EXPECT_EQ(run.manager<GameManagerTrainingArea>().enemiesText->text, targets(n, n));
    counts.insert(n);
  }
  // A std::set is sorted, so its first and last elements are the smallest and largest count drawn.
  EXPECT_GE(*counts.begin(), 10);
  EXPECT_LE(*counts.rbegin(), 14);
  EXPECT_GT(counts.size(), 2u) << "the count is drawn";

  ArenaRun run("TrainingArea");
  // Positions are paired by index with the later snapshots, which works because nothing is shot in
  // this run and the list keeps its length.
  const auto start = run.standing<TargetTrainingObject>();
  run.player().wait(1.5f);
  const auto waiting = run.standing<TargetTrainingObject>();
  // Targets spawned on top of each other are pushed apart a little, no more.
  for (size_t i = 0; i < start.size(); ++i)
    EXPECT_LT(glm::distance(start[i], waiting[i]), 1.5f) << "each stands 2 s or more before its first move";
  run.player().wait(5.0f);
  int moved = 0;
  const auto later = run.standing<TargetTrainingObject>();
  // Straight-line distance from the first snapshot, 6.5 s earlier. The 2.0 lies above the 1.5
  // allowed for being pushed apart, so a push alone does not pass for walking.
  for (size_t i = 0; i < start.size(); ++i) moved += glm::distance(start[i], later[i]) > 2.0f ? 1 : 0;
  EXPECT_EQ(moved, static_cast<int>(start.size())) << "every target is on its way by 5 s";
  for (TargetTrainingObject* target : run.all<TargetTrainingObject>()) {
    EXPECT_TRUE(target->navAgent->isOnNavMesh());
    EXPECT_TRUE(target->rb->isKinematic) << "walking, not pushed about";
    EXPECT_GE(target->moveSpeed, target->minMoveSpeed);
    EXPECT_LE(target->moveSpeed, target->maxMoveSpeed);
  }
}

// Damage is dealt by direct calls with no frame between them, so the defeat and the counter are
// checked at once; only the removal needs time to pass.
TEST(TrainingArea, ATargetFallsOnItsTenthGunHitAndCountsOnce) {
  ArenaRun run("TrainingArea");
  auto& manager = run.manager<GameManagerTrainingArea>();
  const int n = manager.numberOfEnemies;
  TargetTrainingObject& target = *run.all<TargetTrainingObject>().front();
  // Nine hits of 5 make 45 and leave the target up; the tenth brings it to 50 and must fell it.
  for (int hit = 1; hit <= 9; ++hit) target.TakeDamage(5);
  EXPECT_FALSE(target.isDefeated);
  target.TakeDamage(5);
  // This lands on a target already defeated. The counter below must read n - 1 and not n - 2.
  target.TakeDamage(25);  // a second missile in the same step
  EXPECT_TRUE(target.isDefeated);
  EXPECT_FALSE(target.enabled());
  EXPECT_FALSE(target.rb->isKinematic) << "flung by the blast";
  EXPECT_FALSE(target.navAgent->enabled());
  EXPECT_EQ(manager.enemiesText->text, targets(n - 1, n));
  EXPECT_EQ(manager.currentNumberOfEnemies, n - 1);
  // 3.4 s and then 0.2 s more put one check on either side of the 3.5 s removal.
  run.player().wait(3.4f);
  EXPECT_TRUE(target.object().isInPlay());
  run.player().wait(0.2f);
  EXPECT_FALSE(target.object().isInPlay()) << "gone 3.5 s after the defeat";
}

// The whole mode through its controls: the fight, the pause before the panel, and the way out by
// the panel's button.
TEST(TrainingArea, TheScriptedPlayerShootsEveryTargetAndTheNextButtonGoesToTheModes) {
  ArenaRun run("TrainingArea");
  auto& manager = run.manager<GameManagerTrainingArea>();
  const int n = manager.numberOfEnemies;
  run.player().endWhen([&] { return manager.levelCompleted; });
  Fighting fighting;
  fighting.ground = manager.respawnPoint + glm::vec3(0, 0, 20);
  fighting.timeoutSeconds = 240.0f;
  // The fight gets a function instead of a list, so the targets still standing can be asked for
  // anew as others fall.
  ASSERT_TRUE(run.player().fight([&] { return run.standing<TargetTrainingObject>(); }, fighting))
      << manager.enemiesText->text;
  EXPECT_TRUE(manager.levelCompleted);
  EXPECT_EQ(manager.enemiesText->text, targets(0, n));
  EXPECT_FALSE(run.shown("Hud/Control"));
  EXPECT_TRUE(run.shown("Hud/Enemies")) << "the counter stays until the panel";
  EXPECT_TRUE(run.shown("Fade"));
  // levelCompleted stays true from here on, so the end condition is cleared before the timed
  // waits.
  run.player().endWhen({});
  // The panel must come up between 1.4 s and 1.6 s after the last target falls.
  run.player().wait(1.4f);
  EXPECT_FALSE(run.shown("LevelComplete"));
  run.player().wait(0.2f);
  EXPECT_TRUE(run.shown("LevelComplete"));
  EXPECT_FALSE(run.shown("Hud"));
  EXPECT_TRUE(run.runtime().events().recorded("store.write").empty()) << "training saves nothing";
  run.player().closeAdvert();
  ASSERT_TRUE(run.player().tap("LevelComplete/Dim/Card/Next"));
  // Next has already been taken, so this second press must not change where the game goes: the
  // scene reached below is still the mode menu. Whether the tap finds its button is left open.
  run.player().tap("LevelComplete/Dim/Card/Restart");
  EXPECT_TRUE(run.shown("Loading"));
  run.player().wait(1.1f);
  EXPECT_EQ(run.scene(), "GameMode");
}

TEST(TrainingArea, AdvertsAreAskedForAboutOneTimeInThree) {
  int asked = 0;
  // Enough runs to tell seven in twenty from the missions' one in two.
  const int runs = 100;
  for (int seed = 1; seed <= runs; ++seed) {
    ArenaRun run("TrainingArea", static_cast<uint64_t>(seed));
    // 1000 is far above the 50 that fells a target, so one call each completes the level without a
    // fight.
    for (TargetTrainingObject* target : run.all<TargetTrainingObject>()) target->TakeDamage(1000);
    run.player().wait(1.6f);
    const auto asks = run.runtime().events().recorded("training.advert");
    ASSERT_EQ(asks.size(), 1u) << "one draw per panel";
    asked += asks[0]["asked"].get<bool>() ? 1 : 0;
  }
  // Seven in twenty of 100 runs is 35, and the band of 25 to 44 lies around it. One in two would
  // give about 50 and fall outside.
  EXPECT_GE(asked, 25);
  EXPECT_LE(asked, 44);
}

// Two rules in one run: before completion a fall brings the bike back and leaves the counter
// alone; after completion RespawnPlayer does nothing.
TEST(TrainingArea, AFallCostsNothingAndReturnsTheBikeToTheStartUntilTheLevelIsDone) {
  ArenaRun run("TrainingArea");
  auto& manager = run.manager<GameManagerTrainingArea>();
  const glm::vec3 start = manager.respawnPoint;
  const std::string counter = manager.enemiesText->text;
  Riding off;
  off.timeoutSeconds = 20.0f;
  // Straight back off the south edge: the ride ends with the fall.
  bool fell = false;
  run.player().endWhen([&] { return run.player().bikePosition().y < -6.0f; });
  run.player().rideTo(start + glm::vec3(0, 0, -60), off);
  ASSERT_LT(run.player().bikePosition().y, -6.0f) << "over the edge";
  // The height condition has done its work and is cleared, so that the return can be watched frame
  // by frame.
  run.player().endWhen({});
  run.player().releaseAll();
  // Up to 120 frames, 2 s of play, and the loop stops at the first frame within 3 units of the
  // start.
  for (int i = 0; i < 120 && !fell; ++i) {
    run.player().wait(1.0f / 60.0f);
    fell = glm::distance(run.player().bikePosition(), start) < 3.0f;
  }
  EXPECT_TRUE(fell) << "back at the start";
  EXPECT_EQ(manager.enemiesText->text, counter);
  EXPECT_FALSE(manager.levelCompleted);

  for (TargetTrainingObject* target : run.all<TargetTrainingObject>()) target->TakeDamage(1000);
  ASSERT_TRUE(manager.levelCompleted);
  const glm::vec3 stoppedAt = run.player().bikePosition();
  manager.RespawnPlayer();
  // Exact equality is right here: no frame runs between the two readings, so only RespawnPlayer
  // could move the bike.
  EXPECT_EQ(run.player().bikePosition(), stoppedAt) << "no respawn once the level is done";
}

TEST(TrainingArea, PauseHoldsTheTargetsAndItsMenuLeavesForTheMainMenu) {
  ArenaRun run("TrainingArea");
  run.player().wait(6.0f);  // every target on its way
  ASSERT_TRUE(run.player().tap("Hud/Menu"));
  const auto held = run.standing<TargetTrainingObject>();
  run.player().wait(3.0f);
  // Positions are compared exactly, so the slightest drift during the 3 s of pause fails.
  EXPECT_EQ(run.standing<TargetTrainingObject>(), held);
  ASSERT_TRUE(run.player().tap("PauseMenu/Dim/Card/Menu"));
  run.player().wait(1.1f);
  EXPECT_EQ(run.scene(), "MainMenu");
}

TEST(TrainingArea, PauseIsRefusedOnceEveryTargetIsDown) {
  ArenaRun run("TrainingArea");
  for (TargetTrainingObject* target : run.all<TargetTrainingObject>()) target->TakeDamage(1000);
  // Called directly with the panel it would open, so the refusal tested is the method's own and
  // does not depend on a button being hidden.
  run.runtime().findComponent<GameManagerTrainingArea>()->PauseGame(run.runtime().findByPath("PauseMenu"));
  EXPECT_FALSE(run.shown("PauseMenu"));
  EXPECT_EQ(run.runtime().time().timeScale, 1.0f);
}

}  // namespace
}  // namespace outrider::testing
