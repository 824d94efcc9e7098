// The mission levels as they ship: every level's data against its rules, and
// the scripted player winning, losing, falling and pausing through the real
// on-screen buttons.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "combat/EnergyManager.h"
#include "combat/EnergyPickUp.h"
#include "enemies/EnemyAI.h"
#include "enemies/EnemyHealth.h"
#include "enemies/EnemyMeleeAIBasic.h"
#include "enemies/ProjectileEnemy.h"
#include "frontend/SelectedCharacter.h"
#include "frontend/UpgradePoints.h"
#include "levels/FallTrigger.h"
#include "levels/GameManagerStandardLevel.h"
#include "levels/PostLevelPopUp.h"
#include "levels/PointRingLevel.h"
#include "levels/RespawnCheckpoint.h"
#include "motorbike/BikeControl.h"
#include "platform/animation/AnimationStateMachine.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Runtime.h"
#include "platform/core/Transform.h"
#include "platform/physics/ShapeColliders.h"
#include "platform/render/Camera.h"
#include "platform/store/StoreService.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "support/ScriptedPlayer.h"

namespace outrider::testing {
namespace {

// Plays the shipped mission levels through a scripted player and checks wins, losses, falls,
// pauses and what gets stored. A MissionRun owns one Runtime and the ScriptedPlayer built on it;
// the player's taps, rides, fights and waits drive the level, and the run's helpers read back its
// state. The player also carries an end condition that stops a ride once the level is won or lost,
// and tests that go on to the closing panels mostly clear it with endWhen({}). Some tests skip the
// fight and damage the enemies directly where only the outcome matters.
class MissionRun {
 public:
  explicit MissionRun(const std::string& scene, uint64_t seed = 1)
      : runtime_(RuntimeConfig{std::filesystem::path(OUTRIDER_SOURCE_DIR) / "assets", {}, seed, true}) {
    // Switched on before the scene loads, so that the first scene.loaded is recorded too; the
    // restart test counts that one and the reload as two.
    runtime_.events().keepInMemory(true);
    runtime_.loadScene(scene);
    player_ = std::make_unique<ScriptedPlayer>(runtime_);
    // Another scene (the menu) has no level to end.
    player_->endWhen([this] {
      // Looked up afresh at each check, because a restart or a change of scene replaces the
      // manager. The lambda holds this, so a MissionRun must stay where it was built.
      auto* level = runtime_.findComponent<GameManagerStandardLevel>();
      return level && (level->isGameOver || level->levelCompleted);
    });
  }
  Runtime& runtime() { return runtime_; }
  ScriptedPlayer& player() { return *player_; }
  GameManagerStandardLevel& manager() { return *runtime_.findComponent<GameManagerStandardLevel>(); }
  EnergyManager& energy() { return *manager().energyManager; }
  // Defeated enemies stay in this list until their objects are destroyed; standing() is the one
  // that leaves them out.
  std::vector<EnemyHealth*> enemies() {
    std::vector<EnemyHealth*> found;
    for (const auto& object : runtime_.allObjects())
      if (!object->isDestroyed())
        if (auto* health = object->find<EnemyHealth>()) found.push_back(health);
    return found;
  }
  // Where the enemies still standing are: what the player sees.
  std::vector<glm::vec3> standing() {
    // Positions are copied out, so a list taken before a pause can be compared with one taken
    // after it.
    std::vector<glm::vec3> at;
    for (EnemyHealth* enemy : enemies())
      if (!enemy->isDefeated && enemy->object().isInPlay()) at.push_back(enemy->transform().position());
    return at;
  }
  template <class C>
  int count() {
    int n = 0;
    for (const auto& object : runtime_.allObjects()) n += static_cast<int>(object->findAll<C>().size());
    return n;
  }
  // The first live object at the path decides. A missing one fails the test instead of just
  // counting as hidden, so EXPECT_FALSE(shown(...)) cannot pass on a mistyped path.
  bool shown(const std::string& path) {
    for (const auto& object : runtime_.allObjects())
      if (object->path() == path && !object->isDestroyed()) return object->isInPlay();
    ADD_FAILURE() << "no object " << path;
    return false;
  }
  // Objects at the path without a Text are passed over, and finding none fails the test as well as
  // giving an empty string.
  std::string textOf(const std::string& path) {
    for (const auto& object : runtime_.allObjects())
      if (object->path() == path && !object->isDestroyed())
        if (auto* text = object->find<Text>()) return text->text;
    ADD_FAILURE() << "no text " << path;
    return {};
  }
  // A key that was never written reads as 0, the same as a level still locked.
  int stored(const std::string& key) { return StoreService::of(runtime_).readInt(key, 0); }
  std::string counter() { return manager().enemiesText->text; }
  // The assertion leaves only this function: if the tap fails, the test is marked failed but its
  // body runs on.
  void closeInstructions() { ASSERT_TRUE(player_->tap("InstructionsScreen.StartButtonClicked")); }

 private:
  Runtime runtime_;
  // Declared after runtime_ and so destroyed before it, since the player works on a reference to
  // that runtime. It is a pointer because it is built only once the scene has loaded.
  std::unique_ptr<ScriptedPlayer> player_;
};

// The level played, then the world and level its win opens. {1, 4, 2, 1} says that the fourth
// level of world 1 opens the first of world 2.
struct LevelUnlock {
  int world, number;
  int unlocksWorld, unlocksLevel;
};
// GoogleTest finds this by its name and argument type and prints "w1l4" in failure messages
// instead of the struct's raw bytes.
void PrintTo(const LevelUnlock& level, std::ostream* out) { *out << "w" << level.world << "l" << level.number; }
std::string sceneOf(const LevelUnlock& level) {
  return "Levelw" + std::to_string(level.world) + "l" + std::to_string(level.number);
}

// The last entry opens level 5 of world 2, which is not among the levels played here; the win
// still has to write its key.
const std::vector<LevelUnlock> kLevels = {{1, 1, 1, 2}, {1, 2, 1, 3}, {1, 3, 1, 4}, {1, 4, 2, 1},
                                    {2, 1, 2, 2}, {2, 2, 2, 3}, {2, 3, 2, 4}, {2, 4, 2, 5}};

class MissionLevels : public ::testing::TestWithParam<LevelUnlock> {};

TEST_P(MissionLevels, HoldWhatALevelNeedsAndCompleteOnTheirOwnEnemiesDefeats) {
  const LevelUnlock& level = GetParam();
  MissionRun run(sceneOf(level));
  // The first level waits under its how-to-play card.
  if (run.runtime().findByName("HowToPlay")) run.closeInstructions();
  run.player().wait(0.2f);
  GameManagerStandardLevel& manager = run.manager();
  // No frame is stepped between taking these pointers and damaging the enemies below, so none of
  // them can be destroyed by an update in between.
  const auto enemies = run.enemies();
  EXPECT_EQ(static_cast<int>(enemies.size()), manager.numberOfEnemies) << "every enemy reports its defeat";
  EXPECT_EQ(run.counter(), "Enemies " + std::to_string(enemies.size()) + "/" + std::to_string(enemies.size()));
  EXPECT_GT(run.count<EnemyAI>(), 0) << "ranged enemies";
  EXPECT_GT(run.count<EnemyMeleeAIBasic>(), 0) << "melee enemies";
  EXPECT_GT(run.count<FallTrigger>(), 0);
  EXPECT_GT(run.count<RespawnCheckpoint>(), 0);
  EXPECT_GT(run.count<PointRingLevel>(), 0);
  EXPECT_GT(run.count<EnergyPickUp>(), 0);
  EXPECT_TRUE(manager.music && manager.music->isPlaying());
  // The manager's world number is that of the level to unlock, not of the level being played: in
  // "Levelw1l4" it has to be 2.
  EXPECT_EQ(manager.worldNumber, level.unlocksWorld);
  EXPECT_EQ(manager.levelToUnlock, level.unlocksLevel);

  // The win, the unlock and the points are read with no frame after the last defeat, so all three
  // must be settled inside TakeDamage. For "Levelw1l4" the key written is "Levelw2l1".
  for (EnemyHealth* enemy : enemies) enemy->TakeDamage(100000);
  EXPECT_TRUE(manager.levelCompleted);
  EXPECT_EQ(run.stored("Levelw" + std::to_string(level.unlocksWorld) + "l" + std::to_string(level.unlocksLevel)), 1);
  EXPECT_EQ(run.stored("Points"), upgrade_points::forCompletedLevel(manager.numberOfEnemies));
}

INSTANTIATE_TEST_SUITE_P(Shipped, MissionLevels, ::testing::ValuesIn(kLevels),
                         [](const auto& info) { return sceneOf(info.param); });

TEST(MissionWorlds, EnemiesGrowInNumberFromLevelToLevel) {
  for (int world : {1, 2}) {
    // Starts again at 0 for each world, so the growth is asked for within a world only; the second
    // may open with fewer enemies than the first ended with.
    int before = 0;
    for (int number = 1; number <= 4; ++number) {
      MissionRun run("Levelw" + std::to_string(world) + "l" + std::to_string(number));
      EXPECT_GT(run.manager().numberOfEnemies, before) << "world " << world << " level " << number;
      before = run.manager().numberOfEnemies;
    }
  }
}

TEST(MissionPlay, TheScriptedPlayerWinsTheFirstLevelThroughTheButtons) {
  MissionRun run("Levelw1l1");
  run.closeInstructions();
  std::vector<std::string> counts;
  run.player().eachFrame([&] {
    // A count is noted only when it differs from the last one, which turns thousands of frames
    // into the sequence the player saw. A skipped or returning number would show in the comparison
    // below.
    if (counts.empty() || counts.back() != run.counter()) counts.push_back(run.counter());
  });
  // The start pad is the ground held; the enemies come to it.
  Fighting fighting;
  fighting.ground = run.manager().respawnPoint;
  // The enemies' places are passed as a function, so the player can ask for them anew as they move
  // and fall.
  ASSERT_TRUE(run.player().fight([&] { return run.standing(); }, fighting))
      << "energy " << run.energy().energyAmount << ", " << run.counter();
  // The final count is added by hand. The expected list holds "Enemies 0/3" once, so the per-frame
  // callback must not have noted it already.
  counts.push_back(run.counter());
  EXPECT_EQ(counts, (std::vector<std::string>{"Enemies 3/3", "Enemies 2/3", "Enemies 1/3", "Enemies 0/3"}));
  EXPECT_FALSE(run.energy().outOfEnergy);
  EXPECT_EQ(run.counter(), "Enemies 0/3");
  EXPECT_TRUE(run.manager().levelCompleted);
  EXPECT_EQ(run.stored("Levelw1l2"), 1) << "written at the win";
  EXPECT_EQ(run.stored("Points"), 430) << "400 for the level, 10 for each of the 3 enemies";
  EXPECT_FALSE(run.shown("LevelComplete"));
  EXPECT_TRUE(run.shown("Fade"));
  EXPECT_FALSE(run.shown("Hud/Control"));
  // The condition is already true now that the level is won, so it is dropped before playing on to
  // the panel. The waits of 1.4 s and 0.2 s then bracket the panel's delay of 1.5 s: still hidden
  // at 1.4 s, shown at 1.6 s.
  run.player().endWhen({});
  run.player().wait(1.4f);
  EXPECT_FALSE(run.shown("LevelComplete"));
  run.player().wait(0.2f);
  EXPECT_TRUE(run.shown("LevelComplete")) << "1.5 s after the win";
  EXPECT_TRUE(run.shown("LevelComplete/Dim/Card/Earned"));
  EXPECT_EQ(run.textOf("LevelComplete/Dim/Card/Earned"), "+430 UPGRADE POINTS");
  ASSERT_TRUE(run.player().closeAdvert());

  // Next, pressed twice, then restart: the first press wins.
  ASSERT_TRUE(run.player().tap("LevelComplete/Dim/Card/Next"));
  run.player().tap("LevelComplete/Dim/Card/Next");
  run.player().tap("LevelComplete/Dim/Card/Restart");
  run.player().wait(1.1f);
  // Had the later tap on restart won, "Levelw1l1" would be active here instead.
  EXPECT_EQ(run.runtime().activeSceneName(), "LevelSelectWorld1");
}

// The course as the scene lays it out: each bridge's two ends, read from its
// solid box, so the ride follows the level when the level changes.
struct Crossing {
  glm::vec3 from, to;
};
Crossing crossingOf(Runtime& runtime, int bridge) {
  SceneObject* deck = runtime.findByPath("Course/Bridge" + std::to_string(bridge));
  // Half the box's length along the deck's own forward axis, so a turned bridge works too. A deck
  // 40 long, centred at z = 50 and facing along z, gives ends at 30 and 70; heights are set to 0.
  const glm::vec3 half = deck->transform().forward() * (deck->find<BoxCollider>()->size.z * 0.5f);
  const glm::vec3 centre = deck->transform().position() * glm::vec3(1, 0, 1);
  return {centre - half, centre + half};
}

TEST(MissionPlay, TheScriptedPlayerRidesTheCourseAndFightsItsWayAcrossItToTheWin) {
  MissionRun run("Levelw1l1");
  run.closeInstructions();
  Runtime& runtime = run.runtime();
  // Pads are numbered 0 to 2, and bridge n leads from pad n to pad n + 1.
  const int pads = 3;
  float furthest = 0.0f;
  std::vector<int> defeatedOnPad;  // the pad the bike was on at each defeat
  int left = run.manager().currentNumberOfEnemies;
  auto padCentre = [&](int pad) {
    return runtime.findByPath("Course/Pad" + std::to_string(pad))->transform().position() * glm::vec3(1, 0, 1);
  };
  // The nearest centre stands for the pad, measured on the ground plane; a bike on a bridge is
  // counted to whichever end is closer.
  auto padUnderBike = [&] {
    int nearest = 0;
    for (int pad = 1; pad < pads; ++pad)
      if (glm::distance(padCentre(pad), run.player().bikePosition() * glm::vec3(1, 0, 1)) <
          glm::distance(padCentre(nearest), run.player().bikePosition() * glm::vec3(1, 0, 1)))
        nearest = pad;
    return nearest;
  };
  // Adds one entry for each defeat, not for each change: if the count drops from 3 to 1 within a
  // frame, the loop runs twice and notes the pad twice.
  auto noteDefeats = [&] {
    for (; left > run.manager().currentNumberOfEnemies; --left) defeatedOnPad.push_back(padUnderBike());
  };
  run.player().eachFrame([&] {
    furthest = std::max(furthest, run.player().bikePosition().z);
    noteDefeats();
  });
  // On a pad: the enemies it started with (they leave it to chase the bike)
  // and any other come close, still standing.
  auto toFightOn = [&](int pad) {
    std::vector<glm::vec3> at;
    // For pad 1 the prefix is "Enemy1_", and rfind(prefix, 0) == 0 asks whether the name starts
    // with it. The underscore keeps a name such as "Enemy10_" from matching.
    const std::string prefix = "Enemy" + std::to_string(pad) + "_";
    for (EnemyHealth* enemy : run.enemies())
      if (!enemy->isDefeated && enemy->object().isInPlay() &&
          (enemy->object().name().rfind(prefix, 0) == 0 ||
           glm::distance(enemy->transform().position(), run.player().bikePosition()) < 45.0f))
        at.push_back(enemy->transform().position());
    return at;
  };
  // The places are gathered once before the ride, leaving out what is already collected. The
  // result of riding to them is not checked, so a missed pick-up does not fail the test.
  auto pickUpsOn = [&](int pad) {
    std::vector<glm::vec3> at;
    const std::string prefix = "Energy" + std::to_string(pad) + "_";
    for (const auto& object : runtime.allObjects())
      if (auto* pickUp = object->find<EnergyPickUp>())
        if (!pickUp->collected && object->name().rfind(prefix, 0) == 0) at.push_back(object->transform().position());
    return at;
  };
  auto where = [&] {
    const glm::vec3 at = run.player().bikePosition();
    return "at " + std::to_string(at.x) + ", " + std::to_string(at.z) + ", " + run.counter() + ", energy " +
           std::to_string(run.energy().energyAmount);
  };

  Riding crossing;
  crossing.cruiseSpeed = 35.0f;
  crossing.arriveRadius = 4.0f;
  // Also stops once the level is won, because the last enemy may already have fallen on an earlier
  // pad and there would be nobody left to ride to.
  for (int pad = 1; pad < pads && !run.manager().levelCompleted; ++pad) {
    SCOPED_TRACE("pad " + std::to_string(pad));
    const Crossing bridge = crossingOf(runtime, pad - 1);
    // The unit direction of the bridge sets the three points of the ride. For a deck from z = 30
    // to 70 they are 24, 32 and 76, all on its middle line.
    const glm::vec3 along = glm::normalize(bridge.to - bridge.from);
    // Line up before the bridge, ride its middle, come off it straight.
    ASSERT_TRUE(run.player().follow({bridge.from - along * 6.0f, bridge.from + along * 2.0f, bridge.to + along * 6.0f},
                                    crossing))
        << where();
    Fighting fighting;
    fighting.ground = padCentre(pad);
    fighting.groundHalfSize = 14.0f;
    const bool lastPad = pad == pads - 1;
    // On the last pad every enemy still standing is fought, wherever it is, as the level cannot be
    // won while one is left. Earlier pads take only their own enemies and those within 45 m.
    ASSERT_TRUE(run.player().fight([&] { return lastPad ? run.standing() : toFightOn(pad); }, fighting)) << where();
    if (lastPad) break;
    // The pad's energy on the way out, for the fight ahead.
    for (const glm::vec3& energy : pickUpsOn(pad)) run.player().rideTo(energy, crossing);
  }
  // The fight may end before the callback runs for the final frame, so any defeat still missing is
  // noted here; it does nothing if all were noted.
  noteDefeats();
  EXPECT_TRUE(run.manager().levelCompleted) << where();
  EXPECT_EQ(run.counter(), "Enemies 0/3");
  EXPECT_FALSE(run.energy().outOfEnergy);
  // The last pad's enemy may come over to the fight on the second pad before
  // the bike gets to it; either way the course was ridden, not the start held.
  EXPECT_GT(furthest, crossingOf(runtime, 0).to.z + 6.0f) << "over the first bridge";
  EXPECT_EQ(defeatedOnPad.size(), 3u);
  EXPECT_EQ(std::count(defeatedOnPad.begin(), defeatedOnPad.end(), 0), 0) << "fought on the way, not from the start";
  EXPECT_EQ(run.stored("Levelw1l2"), 1);
}

TEST(MissionPlay, TheRiderChosenOnTheCharacterScreenCheersOnThePanelAfterAWin) {
  for (int nexts : {0, 1, 2}) {
    SCOPED_TRACE(std::to_string(nexts) + " times next");
    MissionRun run("CharacterSelect");
    run.player().wait(0.1f);
    for (int i = 0; i < nexts; ++i) ASSERT_TRUE(run.player().tap("Menu/Next"));
    std::string chosen;
    // The name of the rider on show is kept, to be compared with the one on the panel after the
    // win.
    for (SceneObject* rider : run.runtime().findByPath("Riders")->children())
      if (rider->isShown()) chosen = rider->name();
    ASSERT_TRUE(run.player().tap("Menu/Ride"));
    run.player().wait(0.1f);
    ASSERT_EQ(run.runtime().activeSceneName(), "WorldSelect");

    // Goes straight to the level, past the world and level screens; the choice has to survive the
    // change of scene.
    run.runtime().loadScene("Levelw1l1");
    run.closeInstructions();
    run.player().wait(0.2f);
    for (EnemyHealth* enemy : run.enemies()) enemy->TakeDamage(100000);
    ASSERT_TRUE(run.manager().levelCompleted);
    PostLevelPopUp& popUp = *run.manager().postLevelPopUp;
    ASSERT_TRUE(popUp.character);
    EXPECT_FALSE(popUp.character->isInPlay()) << "hidden until the panel";
    run.player().wait(1.6f);
    EXPECT_TRUE(run.shown("LevelComplete"));
    EXPECT_EQ(popUp.character->name(), chosen);
    EXPECT_TRUE(popUp.character->isInPlay());
    EXPECT_EQ(popUp.character->find<AnimationStateMachine>()->currentStateName(), "Cute");
    EXPECT_TRUE(run.shown("PostLevelPopUp/CameraPostLevel"));
    EXPECT_FALSE(run.shown("Fade")) << "the rider's view is not veiled";
    EXPECT_FALSE(run.manager().bikeControl->object().findChild("Dashboard")->isInPlay());
    EXPECT_FALSE(run.runtime().findByTag("MainCamera")->find<Camera>()->enabled());
    // The choice is a static member and outlasts the run, so it is put back to 1 for the next
    // round and for later tests, which would otherwise begin with another rider.
    SelectedCharacter::characterID = 1;
  }
}

TEST(MissionPlay, APlayerWhoNeverFightsRunsOutOfEnergyAndUnlocksNothing) {
  MissionRun run("Levelw2l4");
  // Waits in steps of 0.1 s for at most 1200 steps, two minutes of game time, and leaves as soon
  // as the level is lost.
  for (int step = 0; step < 1200 && !run.manager().isGameOver; ++step) run.player().wait(0.1f);
  EXPECT_TRUE(run.energy().outOfEnergy);
  EXPECT_TRUE(run.manager().isGameOver);
  EXPECT_FALSE(run.manager().levelCompleted);
  EXPECT_FALSE(run.shown("Hud"));
  run.player().endWhen({});
  run.player().wait(1.6f);
  EXPECT_TRUE(run.shown("GameOver"));
  // The rider stands on its platform and cries once the camera has drawn back.
  AnimationStateMachine& rider = *run.manager().postLevelPopUp->character->find<AnimationStateMachine>();
  EXPECT_TRUE(run.manager().postLevelPopUp->character->isInPlay());
  EXPECT_NE(rider.currentStateName(), "Cry");
  // The crying must begin between 1.6 s and 3.9 s after the loss.
  run.player().wait(2.3f);
  EXPECT_EQ(rider.currentStateName(), "Cry");
  EXPECT_EQ(run.stored("Levelw2l5"), 0);
  // Stronger than the check before it, which would also pass if a 0 had been written.
  EXPECT_TRUE(run.runtime().events().recorded("store.write").empty()) << "nothing written on a loss";
}

TEST(MissionPlay, AdvertsAreAskedForAboutEveryOtherPanel) {
  int asked = 0;
  const int runs = 24;
  // Each run has its own fixed seed, so the draws differ between runs but repeat from one
  // execution of the test to the next.
  for (int seed = 1; seed <= runs; ++seed) {
    MissionRun run("Levelw1l2", static_cast<uint64_t>(seed));
    for (EnemyHealth* enemy : run.enemies()) enemy->TakeDamage(100000);
    run.player().endWhen({});
    run.player().wait(1.6f);
    const auto asks = run.runtime().events().recorded("mission.advert");
    // Must hold before asks[0] is read, as an empty list has no first entry.
    ASSERT_EQ(asks.size(), 1u) << "one draw per panel";
    asked += asks[0]["asked"].get<bool>() ? 1 : 0;
  }
  // With 24 runs this allows 6 to 18 adverts, wide enough for an even draw yet failing if nearly
  // all or nearly none are asked for.
  EXPECT_GE(asked, runs / 4);
  EXPECT_LE(asked, runs * 3 / 4);
}

TEST(MissionPlay, FallsCostEnergyReturnToTheStartAndTheLastOneEndsTheLevel) {
  MissionRun run("Levelw1l2");
  const glm::vec3 start = run.manager().respawnPoint;
  const glm::vec3 checkpoint = run.runtime().findByName("Checkpoint0")->transform().position();
  Riding straight;
  straight.timeoutSeconds = 40.0f;
  // Through the first checkpoint, then off the side of the pad beyond it.
  ASSERT_TRUE(run.player().rideTo(checkpoint + glm::vec3(0, 0, 6), straight));
  EXPECT_TRUE(run.runtime().findByName("Checkpoint0")->find<RespawnCheckpoint>()->passed);
  // Off the side of the pad: the ride ends with the fall (the energy drops) or the level.
  auto offTheEdge = [&](const glm::vec3& from) {
    // The energy before the ride is the mark for the fall: any drop below it ends the ride, so the
    // player does not go on steering for the far point after being put back at the start.
    const float before = run.energy().energyAmount;
    run.player().endWhen([&, before] { return run.manager().isGameOver || run.energy().energyAmount < before; });
    run.player().rideTo(from + glm::vec3(-60, 0, 0), straight);
    // The condition with the old energy is replaced at once, since it would stay true after the
    // fall and cut short what follows.
    run.player().endWhen([&] { return run.manager().isGameOver; });
  };
  offTheEdge(checkpoint);
  run.player().wait(0.5f);
  EXPECT_FLOAT_EQ(run.energy().energyAmount, 75.0f);
  EXPECT_LT(glm::distance(run.player().bikePosition(), start), 3.0f) << "back at the start, not the checkpoint";

  // Hurt down to the last quarter (the enemies are still far up the course),
  // then over the edge of the start pad once the invincibility is over.
  run.energy().energyAmount = 25.0f;
  run.player().wait(1.6f);
  offTheEdge(run.player().bikePosition());
  run.player().wait(0.5f);
  // A fall costs 25, as the first one showed with 100 down to 75, so the 25 left are used up and
  // this fall is the last.
  EXPECT_TRUE(run.manager().isGameOver);
  EXPECT_TRUE(run.energy().outOfEnergy);
  EXPECT_GT(glm::distance(run.player().bikePosition(), start), 10.0f) << "no respawn after the last fall";
  run.player().endWhen({});
  run.player().wait(1.6f);
  EXPECT_TRUE(run.shown("GameOver"));
  EXPECT_EQ(run.stored("Levelw1l3"), 0);
  ASSERT_TRUE(run.player().closeAdvert());

  // Restart, pressed twice, then menu: the level loads again once.
  ASSERT_TRUE(run.player().tap("GameOver/Dim/Card/Restart"));
  run.player().tap("GameOver/Dim/Card/Restart");
  run.player().tap("GameOver/Dim/Card/Menu");
  run.player().wait(1.1f);
  EXPECT_EQ(run.runtime().activeSceneName(), "Levelw1l2");
  // One load at the beginning and one for the restart; a second press that counted would make it
  // three.
  EXPECT_EQ(run.runtime().events().recorded("scene.loaded").size(), 2u);
}

TEST(MissionPlay, PauseFreezesEnemiesTheirShotsAndTheCoolDownAndTheMenuStillLeaves) {
  MissionRun run("Levelw2l1");
  Riding towards;
  towards.timeoutSeconds = 20.0f;
  // Starts the reset button's cool-down before the pause, so that there is one running to be
  // frozen.
  run.player().tap("GameManagerStandardLevel.ResetMotorbike");
  EXPECT_FALSE(run.manager().resetButton->interactable);
  // Ride up until the ranged enemies have shots in the air.
  run.player().rideTo({0, 0, 40}, towards);
  run.player().releaseAll();
  auto shots = [&] {
    std::vector<glm::vec3> at;
    for (const auto& object : run.runtime().allObjects())
      if (object->isInPlay() && object->find<ProjectileEnemy>()) at.push_back(object->transform().position());
    return at;
  };
  // Gives the enemies up to 900 frames, 15 s, to fire, and stops at the first shot so that it is
  // still in the air for the pause.
  for (int i = 0; i < 900 && shots().empty(); ++i) run.player().wait(1.0f / 60.0f);
  ASSERT_FALSE(shots().empty()) << "the ranged enemies shoot at a bike in reach";
  // The enemies are on the move towards the bike before the pause.
  const auto before = run.standing();
  run.player().wait(0.5f);
  // Shows that the enemies were moving before the pause; without it, finding them unmoved
  // afterwards would prove nothing.
  ASSERT_NE(run.standing(), before);
  ASSERT_TRUE(run.player().tap("Hud/Menu"));
  run.player().tap("Hud/Menu");  // twice: still one pause
  EXPECT_TRUE(run.shown("PauseMenu"));
  const auto enemiesAt = run.standing();
  const auto shotsAt = shots();
  const glm::vec3 bikeAt = run.player().bikePosition();
  // Longer than the cool-down of 10 s, so a timer that ignored the pause would have run out and
  // enabled the button. The places are compared exactly, because nothing may move at all.
  run.player().wait(12.0f);
  EXPECT_EQ(run.standing(), enemiesAt);
  EXPECT_EQ(shots(), shotsAt);
  EXPECT_EQ(run.player().bikePosition(), bikeAt);
  EXPECT_FALSE(run.manager().resetButton->interactable) << "the 10 s cool-down waits too";
  EXPECT_TRUE(run.manager().music->isPaused());

  ASSERT_TRUE(run.player().tap("PauseMenu/Dim/Card/Menu"));
  run.player().tap("PauseMenu/Dim/Card/Resume");  // after the menu button: ignored
  // Still 0 because the resume tap was ignored. The menu has to load all the same, between 0.8 s
  // and 1.1 s later, so its delay cannot depend on scaled time.
  EXPECT_EQ(run.runtime().time().timeScale, 0.0f);
  EXPECT_TRUE(run.shown("Loading"));
  run.player().wait(0.8f);
  EXPECT_EQ(run.runtime().activeSceneName(), "Levelw2l1");
  run.player().wait(0.3f);
  EXPECT_EQ(run.runtime().activeSceneName(), "MainMenu");
}

TEST(MissionPlay, ResumingCarriesOnWhereThePauseHeld) {
  MissionRun run("Levelw1l3");
  run.player().wait(1.0f);
  ASSERT_TRUE(run.player().tap("Hud/Menu"));
  const float musicAt = run.manager().music->playbackTime();
  run.player().wait(3.0f);
  ASSERT_TRUE(run.player().tap("PauseMenu/Dim/Card/Resume"));
  run.player().tap("PauseMenu/Dim/Card/Resume");
  EXPECT_FALSE(run.shown("PauseMenu"));
  EXPECT_EQ(run.runtime().time().timeScale, 1.0f);
  EXPECT_TRUE(run.manager().music->isPlaying());
  // Three seconds passed in the pause, so music that had played on would be far outside the 0.1 s
  // allowed.
  EXPECT_NEAR(run.manager().music->playbackTime(), musicAt, 0.1f);
  ASSERT_TRUE(run.player().tap("Hud/Menu")) << "the pause button works again after a resume";
  EXPECT_TRUE(run.shown("PauseMenu"));
}

}  // namespace
}  // namespace outrider::testing
