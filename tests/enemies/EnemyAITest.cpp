// The ranged enemy on the navigation mesh: chase, attack on a timer with a
// clear line of fire, avoid moves, giving up by distance, its shots, and
// switching off when the player runs out of energy.

#include <algorithm>
#include <cmath>
#include <map>

#include "EnemyFixture.h"
#include "enemies/ProjectileEnemy.h"
#include "platform/physics/RigidBody.h"
#include "support/FrameStep.h"

namespace outrider::testing {
namespace {

// Puts one ranged enemy at the centre of a flat arena and checks how it answers to where the test
// places the bike. The fixture loads the scene and finds components by object name, so loading has
// to come before any accessor. Frames are stepped by hand, and the attacking and avoiding flags,
// the agent's settings and the player's energy are read between them. Launches are noticed by
// comparing the shot pool before and after a frame. The constant here makes the shortest and
// longest attack interval equal, so the drawn interval is exactly 2 s and shot times can be
// predicted.
constexpr const char* kSteadyAim = R"({"EnemyAI": {"minAttackTime": 2, "maxAttackTime": 2}})";

class EnemyAITest : public EnemyFixture {
 protected:
  // The overrides replace fields of the template copy. The text in `more` is appended to the
  // object list as it stands, so it has to begin with a comma. The enemy stands at the origin and
  // most distances in the tests run along +z.
  void loadRanged(const glm::vec3& bikeAt, const std::string& overrides = kSteadyAim, const std::string& more = "") {
    loadArena(enemy("RangedEnemy", {0, 0, 0}, overrides) + more, bikeAt);
  }
  EnemyAI& ai() { return component<EnemyAI>("RangedEnemy"); }
  NavigationAgent& agent() { return component<NavigationAgent>("RangedEnemy"); }
  // Returned by value, so a stored position stays where it was while the enemy walks on, which the
  // before-and-after comparisons need.
  glm::vec3 enemyAt() { return runtime().findByName("RangedEnemy")->transform().position(); }
  // The gun hangs at the end of the arm's bones, so its position changes with the animation pose
  // and has to be read afresh for each use.
  glm::vec3 gunAt() { return runtime().findByPath("RangedEnemy/Hips/Torso/ShoulderR/ArmR/Gun")->transform().position(); }

  // Seconds of frames; the time of every launch, counted from now.
  std::vector<float> shotTimes(float duration) {
    std::vector<float> times;
    // Counting starts at 1 because a launch is seen only after its frame has run: one in the very
    // first frame is recorded at one frame, not at zero.
    for (int i = 1; i <= static_cast<int>(duration * 60.0f); ++i)
      if (!frameWithShots().empty()) times.push_back(static_cast<float>(i) * kFrame);
    return times;
  }
};

TEST_F(EnemyAITest, ChasesAtItsOwnPaceThenStopsWhenTheBikeComesIntoRange) {
  loadRanged({0, 0.6f, 40});
  frames(1);
  EnemyAI& a = ai();
  // Both speeds are drawn from ranges, so the test checks the limits here and later compares the
  // agent with the value that was drawn.
  EXPECT_GE(a.chaseSpeed, 5.0f);
  EXPECT_LE(a.chaseSpeed, 7.0f);
  EXPECT_GE(a.runSpeed, 7.0f);
  EXPECT_LE(a.runSpeed, 9.0f);
  EXPECT_FLOAT_EQ(a.attackTime, 2.0f);
  EXPECT_FLOAT_EQ(agent().speed, a.chaseSpeed);

  const float startGap = glm::distance(enemyAt(), bike().transform().position());
  ASSERT_TRUE(until([&] { return a.attacking; }, 6.0f)) << "the attack range wakes it";
  const float gap = glm::distance(enemyAt(), bike().transform().position());
  // The bike starts about 40 m away and the enemy has to stop within 24 m, so a real walk lies
  // between the two readings.
  EXPECT_LT(gap, startGap - 10.0f) << "it walked up";
  EXPECT_LE(gap, 24.0f);
  EXPECT_TRUE(agent().isStopped());
  EXPECT_FLOAT_EQ(agent().speed, 0.0f);
  EXPECT_FALSE(agent().updateRotation);

  seconds(0.6f);  // the agent brakes
  const glm::vec3 stoppedAt = enemyAt();
  seconds(1.0f);
  EXPECT_LT(glm::distance(stoppedAt, enemyAt()), 0.05f) << "it stands while it aims";
  // Only the horizontal direction counts, because the bike's centre is 0.6 m up and the enemy
  // turns on the spot. A dot product of 0.98 allows about 11 degrees of error.
  const glm::vec3 toBike = glm::normalize(bike().transform().position() - enemyAt());
  EXPECT_GT(glm::dot(runtime().findByName("RangedEnemy")->transform().forward(), glm::normalize(glm::vec3(toBike.x, 0, toBike.z))),
            0.98f)
      << "it turned to the bike";
}

TEST_F(EnemyAITest, WithAClearLineItShootsEveryTwoSecondsAndEachShotCostsEnergy) {
  loadRanged({0, 0.6f, 12});
  ASSERT_TRUE(until([&] { return ai().attacking; }, 1.0f));
  const std::vector<float> times = shotTimes(9.0f);
  ASSERT_GE(times.size(), 2u);
  EXPECT_NEAR(times[0], 2.0f, 2 * kFrame) << "the first shot comes one interval after the attack starts";
  for (size_t i = 1; i < times.size(); ++i) {
    const float gap = times[i] - times[i - 1];
    // Either it stayed (one interval) or it made an avoid move first (1 s wait, the run, a new interval).
    EXPECT_TRUE(std::abs(gap - 2.0f) <= 2 * kFrame || gap >= 3.0f) << "gap " << gap;
  }
  // Every shot that has had half a second to fly has hit the bike once.
  const auto landed = std::count_if(times.begin(), times.end(), [](float t) { return t < 9.0f - 0.5f; });
  // Each hit costs 10 from a full 100. With launches at 2, 4, 6 and 8 s, all four lie before 8.5 s
  // and 60 is left. A launch later than that is not counted, as it may still be in the air.
  EXPECT_FLOAT_EQ(energy().energyAmount, 100.0f - 10.0f * static_cast<float>(landed));
}

TEST_F(EnemyAITest, AboutOneShotInThreeIsFollowedASecondLaterByARunToANearbyPoint) {
  loadRanged({0, 0.6f, 12}, R"({"EnemyAI": {"minAttackTime": 1.2, "maxAttackTime": 1.2}})");
  energy().maxEnergy = 1e6f;  // the player outlasts every shot
  ASSERT_TRUE(until([&] { return ai().attacking; }, 1.0f));
  int shots = 0, avoids = 0;
  // A start far in the past makes an avoid move before any shot fail the one-second check, since
  // the difference would be at least 10.
  float lastShot = -10.0f;
  bool wasAvoiding = false;
  for (int i = 0; i < 60 * 150; ++i) {
    const float now = static_cast<float>(i) * kFrame;
    // Read before the frame, so that the reach below is measured from where the enemy stood when
    // it chose its destination, not after its first step.
    const glm::vec3 from = enemyAt();
    if (!frameWithShots().empty()) {
      ++shots;
      lastShot = now;
    }
    // The flag stays up for the whole run, so only its change from false to true counts as a new
    // move.
    if (ai().avoiding && !wasAvoiding) {
      ++avoids;
      EXPECT_NEAR(now - lastShot, 1.0f, 2 * kFrame) << "one second after the shot";
      EXPECT_FALSE(ai().avoidDestinationIsPlayer);
      const glm::vec3 offset = agent().destination() - from;
      // The height is left out: the reach is a distance over the ground.
      const float reach = std::hypot(offset.x, offset.z);
      EXPECT_GE(reach, 1.5f);
      EXPECT_LE(reach, 5.5f);
    }
    wasAvoiding = ai().avoiding;
  }
  // The share of a random choice scatters, so it needs many shots before a tolerance of 0.1 around
  // one third means anything.
  ASSERT_GT(shots, 60);
  EXPECT_NEAR(static_cast<float>(avoids) / static_cast<float>(shots), 1.0f / 3.0f, 0.1f)
      << avoids << " avoid moves after " << shots << " shots";
}

// `object` is the JSON of a single scene object without a leading comma, which the test adds.
// `name` becomes part of the GoogleTest name, so it may hold only letters, digits and underscores.
struct BlockerCase {
  const char* name;
  const char* object;  // what stands in the line of fire
};

// Readable in test listings.
void PrintTo(const BlockerCase& c, std::ostream* out) { *out << c.name; }

class BlockedLineTest : public EnemyAITest, public ::testing::WithParamInterface<BlockerCase> {};

TEST_P(BlockedLineTest, ABlockedLineCostsTheShotAndItRunsToTheBikeThenAttacksAgain) {
  loadRanged({0, 0.6f, 12}, kSteadyAim, std::string(", ") + GetParam().object);
  ASSERT_TRUE(until([&] { return ai().attacking; }, 1.0f));
  seconds(2.0f);  // the shot decision, blocked
  EXPECT_TRUE(ai().attacking) << "the attack goes on for the one-second wait";
  EXPECT_TRUE(ai().avoidDestinationIsPlayer);
  // The wait lasts one second, and the extra 0.05 s is three frames of slack for the run to begin.
  seconds(1.05f);
  EXPECT_TRUE(ai().avoiding);
  EXPECT_FALSE(ai().attacking);
  EXPECT_FLOAT_EQ(agent().speed, ai().runSpeed);
  EXPECT_FALSE(agent().isStopped());
  // The destination lies on the ground while the bike's centre is 0.6 m above it, so that height
  // is taken off before comparing.
  EXPECT_LT(glm::distance(agent().destination(), bike().transform().position() - glm::vec3(0, 0.6f, 0)), 1.5f);

  ai().SetAttacking();
  EXPECT_FALSE(ai().attacking) << "asking for the attack while avoiding changes nothing";

  ASSERT_TRUE(until([&] { return ai().attacking; }, 2.1f)) << "an avoid move always ends in the attack";
  EXPECT_FALSE(ai().avoiding);
  // This sees only shots still flying now. The untouched energy below covers one that had already
  // hit the bike.
  EXPECT_EQ(shotsInFlight(), 0);
  EXPECT_FLOAT_EQ(energy().energyAmount, 100.0f);
  for (const auto& voice : component<SoundObjectPool>("Sounds/AttackPool").pooledAudioSources)
    EXPECT_FALSE(voice->isPlaying()) << "no shot, no sound";
}

// The wall spans x from -6 to 6 and is also an obstacle on the navigation mesh, so the enemy has
// to walk round it. The other enemy is only a capsule one metre wide, standing halfway to the
// bike, and it does not change the mesh.
INSTANTIATE_TEST_SUITE_P(
    Blockers, BlockedLineTest,
    ::testing::Values(BlockerCase{"AWall", R"({"name": "Wall", "position": [0, 2, 7], "components": [
                          {"type": "BoxCollider", "size": [12, 4, 1]},
                          {"type": "NavigationSurface", "size": [12, 4, 1], "obstacle": true}]})"},
                      // Another enemy's body, on the enemies' layer: enemies do not shoot through each other.
                      BlockerCase{"AnotherEnemy", R"({"name": "Other", "tag": "Enemy", "layer": 8, "position": [0.2, 0, 6],
                          "components": [{"type": "CapsuleCollider", "radius": 0.5, "height": 2, "centre": [0, 1, 0]}]})"}),
    [](const ::testing::TestParamInfo<BlockerCase>& info) { return std::string(info.param.name); });

TEST_F(EnemyAITest, TheAttackHoldsAtFortyMetresAndIsGivenUpJustBeyond) {
  loadRanged({0, 0.6f, 12});
  ASSERT_TRUE(until([&] { return ai().attacking; }, 1.0f));
  const glm::vec3 at = enemyAt();
  // The helper returns the last float position that still measures as within 40 m. Simply adding
  // 40 could round to a hair beyond the limit and turn the result round.
  putBike(pointAtDistance(at, 40.0f));
  ASSERT_NEAR(glm::distance(at, bike().transform().position()), 40.0f, 1e-5f);
  frames(1);
  EXPECT_TRUE(ai().attacking);

  putBike(pointAtDistance(at, 40.01f));
  frames(1);
  EXPECT_FALSE(ai().attacking);
  EXPECT_FLOAT_EQ(agent().speed, ai().chaseSpeed);
  EXPECT_FALSE(agent().isStopped());
  EXPECT_TRUE(agent().updateRotation);
  // The counter goes back to zero, so time gathered in the abandoned attack does not shorten the
  // wait for the first shot of the next one.
  EXPECT_FLOAT_EQ(ai().attackCounter, 0.0f);
}

TEST_F(EnemyAITest, AggressiveModeDuringAnAttackKeepsTheOldPaceUntilTheAttackIsGivenUp) {
  loadRanged({0, 0.6f, 12});
  ASSERT_TRUE(until([&] { return ai().attacking; }, 1.0f));
  const float chase = ai().chaseSpeed;
  ai().SetAggressiveMode();
  EXPECT_FLOAT_EQ(ai().chaseSpeed, chase * 1.25f);
  // The enemy stands still while attacking, so the new pace must not reach the agent yet. With a
  // drawn speed of 6 the agent stays at 0 here and goes to 7.5 once the bike is 45 m away, beyond
  // the 40 m limit.
  EXPECT_FLOAT_EQ(agent().speed, 0.0f);
  putBike(enemyAt() + glm::vec3(0, 0, 45));
  frames(1);
  EXPECT_FLOAT_EQ(agent().speed, chase * 1.25f);
}

struct AimCase {
  const char* name;
  float height;     // of the bike over the gun
  // A value of 99 or more means that the real height difference is kept. Anything smaller replaces
  // the vertical part.
  float expectedY;  // vertical part of the aim before normalising
};
// Readable in test listings.
void PrintTo(const AimCase& c, std::ostream* out) { *out << c.name; }

class EnemyAimTest : public EnemyAITest, public ::testing::WithParamInterface<AimCase> {};

TEST_P(EnemyAimTest, ShotsFlyLevelForSmallHeightsAndNeverSteeperThanSeven) {
  loadRanged({0, 0.6f, 12}, R"({"EnemyAI": {"minAttackTime": 1, "maxAttackTime": 1}})");
  ASSERT_TRUE(until([&] { return ai().attacking; }, 1.0f));
  // The interval is 1 s here, so half a second brings the arm into its pose and still leaves time
  // to move the bike before the first shot.
  seconds(0.5f);  // in the aiming pose
  const glm::vec3 gun = gunAt();
  putBike({gun.x + 0.5f, gun.y + GetParam().height, gun.z + 14.0f});
  std::vector<SceneObject*> launched;
  for (int i = 0; i < 60 && launched.empty(); ++i) {
    // Taken before the frame, since the animation may move the arm during it and the aim has to be
    // compared with the position the shot started from.
    const glm::vec3 gunBefore = gunAt();
    launched = frameWithShots();
    if (launched.empty()) continue;
    const glm::vec3 aim = bike().transform().position() - gunBefore;
    // The vertical part is replaced before normalising, which also changes the horizontal shares.
    // For the bike ten metres up, (0.5, 10, 14) becomes (0.5, 7, 14) with length 15.66, so the
    // upward share of the speed is about 0.45.
    const glm::vec3 expected = glm::normalize(glm::vec3(aim.x, GetParam().expectedY < 99 ? GetParam().expectedY : aim.y, aim.z));
    const glm::vec3 velocity = launched[0]->find<RigidBody>()->velocity();
    const float speed = launched[0]->find<ProjectileEnemy>()->speed;
    EXPECT_NEAR(velocity.x, expected.x * speed, 1e-3f);
    EXPECT_NEAR(velocity.y, expected.y * speed, 1e-3f);
    EXPECT_NEAR(velocity.z, expected.z * speed, 1e-3f);
  }
  ASSERT_FALSE(launched.empty()) << "a clear line: it shot";
}

// Small offsets up or down give a level shot, 2 m is followed as it is and 10 m is cut to 7. The
// height at which level flight ends lies somewhere above 0.45 m and is not pinned down by these
// cases.
INSTANTIATE_TEST_SUITE_P(Heights, EnemyAimTest,
                         ::testing::Values(AimCase{"ALittleAbove", 0.4f, 0.0f}, AimCase{"ALittleBelow", -0.45f, 0.0f},
                                           AimCase{"WellAbove", 2.0f, 100.0f}, AimCase{"TenMetresUp", 10.0f, 7.0f}),
                         [](const ::testing::TestParamInfo<AimCase>& info) { return std::string(info.param.name); });

TEST_F(EnemyAITest, AShotVanishesAtTheFirstTouchAndOnlyTheBikeLosesEnergy) {
  const std::string wall = R"(, {"name": "Wall", "position": [20, 2, 0], "components": [{"type": "BoxCollider", "size": [1, 4, 8]}]})";
  // The arena adds its own comma before extra objects, so the leading one is cut off. No enemy is
  // loaded, which leaves the shots fired by hand as the only cause of lost energy.
  loadArena(wall.substr(2), {0, 0.6f, 10});
  frames(1);
  // Does by hand what a launch needs: take a shot from the pool, place it, show it and only then
  // launch it with a unit direction.
  auto fire = [&](const glm::vec3& from, const glm::vec3& direction) {
    SceneObject* shot = shotPool().GetObject();
    shot->transform().setPosition(from);
    shot->setShown(true);
    shot->find<ProjectileEnemy>()->Launch(glm::normalize(direction));
    return shot;
  };
  SceneObject* atWall = fire({10, 1, 0}, {1, 0, 0});
  SceneObject* atGround = fire({-10, 3, 0}, {0, -1, 0});
  SceneObject* atNothing = fire({-10, 3, -10}, {0, 1, 0});
  seconds(0.5f);
  EXPECT_FALSE(atWall->isShown());
  EXPECT_FALSE(atGround->isShown());
  EXPECT_TRUE(atNothing->isShown());
  EXPECT_FLOAT_EQ(energy().energyAmount, 100.0f);
  // Together with the first half second this makes 2.55 s, just past the shot's lifetime.
  seconds(2.05f);
  EXPECT_FALSE(atNothing->isShown()) << "gone 2.5 s after launch";

  SceneObject* atBike = fire({0, 0.6f, 2}, {0, 0, 1});
  seconds(0.5f);
  EXPECT_FALSE(atBike->isShown());
  EXPECT_FLOAT_EQ(energy().energyAmount, 90.0f);
  // Taken again from the pool, it is not cut short by the first launch's timer.
  SceneObject* again = fire({-10, 3, -10}, {0, 1, 0});
  // Two seconds is still inside the 2.5 s of the second launch, so the shot has to be visible.
  seconds(2.0f);
  EXPECT_TRUE(again->isShown());
}

TEST_F(EnemyAITest, RunningOutOfEnergyWhileAvoidingSwitchesTheEnemyOffInThatFrame) {
  const std::string wall = R"(, {"name": "Wall", "position": [0, 2, 7], "components": [{"type": "BoxCollider", "size": [12, 4, 1]}]})";
  loadRanged({0, 0.6f, 12}, kSteadyAim, wall);
  // The wall blocks the line, so the shot decision at 2 s leads to an avoid move a second later,
  // well inside the limit.
  ASSERT_TRUE(until([&] { return ai().avoiding; }, 4.0f));
  energy().PlayerOutOfEnergy();
  frames(1);
  EXPECT_FALSE(ai().enabled());
  EXPECT_FALSE(ai().avoiding);
  EXPECT_FALSE(ai().attacking);
  EXPECT_FALSE(component<SphereCollider>("RangedEnemy/AttackRange").enabled());
  EXPECT_FALSE(component<CapsuleCollider>("RangedEnemy/Outer").enabled());
  const CapsuleCollider& body = component<CapsuleCollider>("RangedEnemy");
  EXPECT_EQ(body.axis, CapsuleAxis::Z);
  EXPECT_EQ(body.centre, glm::vec3(0, 0, -1));
  EXPECT_FALSE(agent().enabled());
  AnimationStateMachine& anim = component<AnimationStateMachine>("RangedEnemy");
  EXPECT_TRUE(anim.isTriggerSet("PlayerOutOfEnergy"));
  EXPECT_TRUE(until([&] { return anim.currentStateName() == "Taunt"; }, 1.0f)) << "it cheers";

  // A defeat afterwards switches nothing off twice.
  component<SphereCollider>("RangedEnemy/AttackRange").setEnabled(true);
  // The sensor was switched back on by hand as a marker. If this killing hit ran the switching-off
  // again, the sensor would be off afterwards.
  component<EnemyHealth>("RangedEnemy").TakeDamage(100);
  EXPECT_TRUE(component<SphereCollider>("RangedEnemy/AttackRange").enabled());
}

}  // namespace
}  // namespace outrider::testing
