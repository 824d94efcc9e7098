// The hazards, patrolling guards and animated scenery of the shipped mission
// levels: every world has them, guards never hold a level back (they do not
// report their defeat), and in a real level a guard walks its route and a
// lightning stream takes its energy from the real bike.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "combat/EnergyManager.h"
#include "enemies/DamageZone.h"
#include "enemies/EnemyAICopy.h"
#include "enemies/EnemyHealth.h"
#include "enemies/EnemyHealthCopy.h"
#include "enemies/LightningStream.h"
#include "enemies/PlatformWithAddForce.h"
#include "enemies/SpaceshipAnimation.h"
#include "enemies/TurretAnimation.h"
#include "levels/GameManagerStandardLevel.h"
#include "platform/core/Runtime.h"
#include "platform/physics/RigidBody.h"
#include "platform/physics/ShapeColliders.h"
#include "platform/ui/Text.h"

namespace outrider::testing {
namespace {

// Steps the shipped mission levels frame by frame and checks what their counted enemies, guards
// and hazards do to the win, the energy and the bike. A test builds a Level, which owns its
// Runtime, loads one scene and runs it for twelve frames (0.2 s) before handing it over. The test
// then looks components up by type, moves the bike or deals damage directly, steps more frames and
// reads the result from the same live components. The pointers it holds belong to that Runtime, so
// they must not outlive the Level.
class Level {
 public:
  explicit Level(const std::string& scene)
      : runtime_(RuntimeConfig{std::filesystem::path(OUTRIDER_SOURCE_DIR) / "assets", {}, 1, true}) {
    runtime_.loadScene(scene);
    frames(12);
  }
  void frames(int n) {
    for (int i = 0; i < n; ++i) runtime_.frame(1.0f / 60.0f);
  }
  // Gathers the components of one type from the objects not yet destroyed, several from one object
  // if it carries several. The list is a snapshot: take it again after stepping frames in which
  // objects may be destroyed.
  template <class C>
  std::vector<C*> all() {
    std::vector<C*> found;
    for (const auto& object : runtime_.allObjects())
      if (!object->isDestroyed())
        for (C* c : object->findAll<C>()) found.push_back(c);
    return found;
  }
  Runtime& runtime() { return runtime_; }
  // The loaded scene must hold a GameManagerStandardLevel, since the result is dereferenced
  // without a check.
  GameManagerStandardLevel& manager() { return *runtime_.findComponent<GameManagerStandardLevel>(); }

 private:
  Runtime runtime_;
};

// levelName(1, 2) gives "Levelw1l2", which serves both as the scene to load and as the
// parameterized test's name; GoogleTest takes letters, digits and underscores there.
std::string levelName(int world, int number) {
  return "Levelw" + std::to_string(world) + "l" + std::to_string(number);
}

class EveryMissionLevel : public ::testing::TestWithParam<std::string> {};

// The guards fall first, while the counted enemies still stand, so a guard that did report its
// defeat would show up as a lowered count.
TEST_P(EveryMissionLevel, IsWonByItsCountedEnemiesWhateverItsGuardsDo) {
  Level level(GetParam());
  GameManagerStandardLevel& manager = level.manager();
  EXPECT_EQ(static_cast<int>(level.all<EnemyHealth>().size()), manager.numberOfEnemies)
      << "the count holds only enemies that report their defeat";
  for (EnemyHealthCopy* guard : level.all<EnemyHealthCopy>()) guard->TakeDamage(100000);
  // One frame gives a defeat handled on the next update the chance to reach the manager before the
  // count is read.
  level.frames(1);
  EXPECT_EQ(manager.currentNumberOfEnemies, manager.numberOfEnemies) << "guards are not counted";
  EXPECT_FALSE(manager.levelCompleted);
  // No frame is stepped after this damage, so the win has to be reached within the TakeDamage
  // calls themselves.
  for (EnemyHealth* enemy : level.all<EnemyHealth>()) enemy->TakeDamage(100000);
  EXPECT_TRUE(manager.levelCompleted);
}

INSTANTIATE_TEST_SUITE_P(Shipped, EveryMissionLevel,
                         ::testing::Values(levelName(1, 1), levelName(1, 2), levelName(1, 3), levelName(1, 4),
                                           levelName(2, 1), levelName(2, 2), levelName(2, 3), levelName(2, 4)),
                         [](const auto& info) { return info.param; });

// Sums each kind over a world's four levels, so a kind may be missing from single levels but not
// from a whole world.
TEST(MissionHazards, EveryWorldHasEachKindAndAtLeastThreeLevelsUseHazards) {
  int levelsWithHazards = 0;
  for (int world : {1, 2}) {
    int lightning = 0, zones = 0, platforms = 0, guards = 0, turrets = 0, ships = 0;
    for (int number = 1; number <= 4; ++number) {
      Level level(levelName(world, number));
      const int hazards = static_cast<int>(level.all<LightningStream>().size() + level.all<DamageZone>().size() +
                                           level.all<PlatformWithAddForce>().size());
      // The comparison adds 1 for a level with any of the three hazard kinds, however many it has;
      // guards, turrets and ships do not make a level count here.
      levelsWithHazards += hazards > 0;
      lightning += static_cast<int>(level.all<LightningStream>().size());
      zones += static_cast<int>(level.all<DamageZone>().size());
      platforms += static_cast<int>(level.all<PlatformWithAddForce>().size());
      guards += static_cast<int>(level.all<EnemyAICopy>().size());
      turrets += static_cast<int>(level.all<TurretAnimation>().size());
      ships += static_cast<int>(level.all<SpaceshipAnimation>().size());
    }
    SCOPED_TRACE("world " + std::to_string(world));
    EXPECT_GT(lightning, 0);
    EXPECT_GT(zones, 0);
    EXPECT_GT(platforms, 0);
    EXPECT_GT(guards, 0);
    EXPECT_GT(turrets, 0);
    EXPECT_GT(ships, 0);
  }
  EXPECT_GE(levelsWithHazards, 3);
}

TEST(MissionHazards, InALevelTheGuardWalksItsRouteAndLightningTakesFiftyFromTheBike) {
  Level level(levelName(1, 2));
  const auto guards = level.all<EnemyAICopy>();
  ASSERT_EQ(guards.size(), 1u);
  EnemyAICopy& guard = *guards[0];
  ASSERT_TRUE(guard.autoWaypoints);
  // The route's two points are copied before the walk: entry 0 is taken as the one ahead of the
  // guard's start, entry 1 as the one behind it.
  const glm::vec3 ahead = guard.autoWaypointsArray[0], behind = guard.autoWaypointsArray[1];
  // The closest approach to each point is kept, because the guard need not be standing at either
  // when the eight seconds (480 frames) end. Only x and z are compared, so the height of its
  // origin does not matter.
  float nearAhead = 1e9f, nearBehind = 1e9f;
  for (int i = 0; i < 8 * 60; ++i) {
    level.frames(1);
    const glm::vec3 at = guard.transform().position();
    nearAhead = std::min(nearAhead, glm::distance(glm::vec2(at.x, at.z), glm::vec2(ahead.x, ahead.z)));
    nearBehind = std::min(nearBehind, glm::distance(glm::vec2(at.x, at.z), glm::vec2(behind.x, behind.z)));
  }
  EXPECT_LT(nearAhead, 0.6f) << "it walks to the point ahead";
  EXPECT_LT(nearBehind, 0.6f) << "and back behind its start";
  EXPECT_FALSE(guard.attacking) << "the bike is far away on the start pad";

  EnergyManager& energy = *level.manager().energyManager;
  ASSERT_FLOAT_EQ(energy.energyAmount, 100.0f);
  LightningStream& stream = *level.all<LightningStream>()[0];
  level.runtime().findByTag("Player")->find<RigidBody>()->setPosition(stream.transform().position() +
                                                                       glm::vec3(0, 0.8f, 0));
  // Four frames are enough for the stream to act, and the exact 50 also shows that it took its
  // fifty once, not again in each frame.
  level.frames(4);
  EXPECT_FLOAT_EQ(energy.energyAmount, 50.0f);
}

// The real bike, moved at once to a point (it lands and rests there).
void putBike(Level& level, const glm::vec3& at) {
  RigidBody& body = *level.runtime().findByTag("Player")->find<RigidBody>();
  body.setPosition(at + glm::vec3(0, 0.8f, 0));
  // Without this the bike would keep the speed it had before the move and could leave the point it
  // was put on.
  body.setVelocity(glm::vec3(0.0f));
}

TEST(MissionHazards, AGuardAttacksTheBikeNearbyReturnsToItsRouteAndFloatsItsScoreWhenDefeated) {
  Level level(levelName(1, 3));
  EnemyAICopy& guard = *level.all<EnemyAICopy>().at(0);
  ASSERT_EQ(guard.waypoints.size(), 3u) << "this guard walks waypoints placed in the level";
  level.frames(60);
  // Nine metres along the guard's own forward axis puts the bike in front of it, wherever its walk
  // of one second has brought it.
  putBike(level, guard.transform().position() + guard.transform().forward() * 9.0f);
  level.frames(6);
  EXPECT_TRUE(guard.attacking) << "its own trigger woke it";

  putBike(level, {0, 0, 0});  // back on the start pad, far away
  level.frames(3);
  EXPECT_FALSE(guard.attacking);
  // The destination is read rather than the guard's position, as three frames are too short for it
  // to walk back.
  const glm::vec3 heading = guard.navAgent->destination();
  float toRoute = 1e9f;
  for (const auto& point : guard.waypoints)
    toRoute = std::min(toRoute, glm::distance(glm::vec2(heading.x, heading.z),
                                              glm::vec2(point->transform().position().x, point->transform().position().z)));
  EXPECT_LT(toRoute, 0.6f) << "back to a waypoint, not after the bike";

  EnemyHealthCopy& health = *guard.object().find<EnemyHealthCopy>();
  health.TakeDamage(1000);
  level.frames(20);
  SceneObject& score = *health.floatingScoreCanvas;
  EXPECT_TRUE(score.isInPlay()) << "the points show over the fallen guard";
  EXPECT_EQ(score.findBelow<Text>(true)->text, "+250");
  // Read left to right by the player: the canvas's drawn x axis runs along the camera's right.
  const Transform& camera = level.manager().mainCameraTransform->transform();
  // Column 0 of the world matrix is the canvas's x axis in world space; a mirrored canvas would
  // give a negative dot product with the camera's right.
  EXPECT_GT(glm::dot(glm::vec3(score.transform().worldMatrix()[0]), camera.right()), 0.0f) << "not mirrored";
  EXPECT_EQ(guard.object().find<CapsuleCollider>()->axis, CapsuleAxis::Z) << "its body lies down";
}

TEST(MissionHazards, InALevelTheZoneTakesTwentyFiveAndThePlatformPushesTheRestingBikeForward) {
  Level level(levelName(1, 3));
  EnergyManager& energy = *level.manager().energyManager;
  putBike(level, level.all<DamageZone>().at(0)->transform().position());
  level.frames(6);
  EXPECT_FLOAT_EQ(energy.energyAmount, 75.0f);

  PlatformWithAddForce& platform = *level.all<PlatformWithAddForce>().at(0);
  // Three metres behind the platform's origin, which leaves the bike some way to be pushed forward
  // before the measurement ends.
  const glm::vec3 middle = platform.transform().position() - platform.transform().forward() * 3.0f;
  putBike(level, {middle.x, 0.0f, middle.z});
  level.frames(20);  // landed
  // Taken after the landing, so that the drop from 0.8 m does not count as movement caused by the
  // platform.
  const glm::vec3 from = level.runtime().findByTag("Player")->transform().position();
  level.frames(60);
  const glm::vec3 moved = level.runtime().findByTag("Player")->transform().position() - from;
  const glm::vec3 forward = platform.transform().forward();
  EXPECT_GT(glm::dot(moved, forward), 0.5f) << "pushed along the platform's forward axis";
  // Sideways drift must stay under half the forward push: with 2 m forward, less than 1 m to
  // either side.
  EXPECT_LT(std::abs(glm::dot(moved, platform.transform().right())), 0.5f * glm::dot(moved, forward));
}

}  // namespace
}  // namespace outrider::testing
