// The patrolling enemy from the game's template: the routes it lays out or is
// given, the attack its own trigger wakes when the bike comes near, and the
// return to its route (never a chase) when it gives the attack up.

#include <vector>

#include "EnemyFixture.h"
#include "enemies/EnemyAICopy.h"
#include "enemies/EnemyHealthCopy.h"
#include "enemies/ProjectileEnemy.h"
#include "platform/physics/RigidBody.h"

namespace outrider::testing {
namespace {

// A bare JSON member without braces, so loadGuard() can join further fields to it inside the
// override object.
constexpr const char* kPool = R"("enemyProjectileObjectPool": "ObjectPools/ObjectPoolEnemyProjectile1")";

class PatrolEnemyTest : public EnemyFixture {
 protected:
  // Builds the scene text from fragments: aiFields are members for the AI's override without a
  // leading comma, while more holds further scene objects and must begin with its own comma, since
  // it follows the guard's closing brace. The default bike stands 50 m away, well outside the
  // attack range. The single frame at the end lets the guard start, so tests can read its route
  // straight away.
  void loadGuard(const std::string& aiFields = "", const std::string& more = "", const glm::vec3& bikeAt = {0, 0, -40},
                 float yaw = 0.0f) {
    const std::string fields = std::string("{") + kPool + (aiFields.empty() ? "" : ", " + aiFields) + "}";
    loadArena(R"({"template": "PatrolEnemy", "name": "Guard", "position": [0, 0, 10], "rotation": [0, )" +
                  std::to_string(yaw) + R"(, 0], "override": {"EnemyAICopy": )" + fields + "}}" + more,
              bikeAt);
    frames(1);
  }
  EnemyAICopy& ai() { return component<EnemyAICopy>("Guard"); }
  NavigationAgent& agent() { return component<NavigationAgent>("Guard"); }
  glm::vec3 guardAt() { return runtime().findByName("Guard")->transform().position(); }

  // The points the guard heads for, in order, over `limit` seconds (each new destination once).
  std::vector<glm::vec3> destinations(float limit) {
    std::vector<glm::vec3> seen{agent().destination()};
    for (int i = 0; i < static_cast<int>(limit * 60); ++i) {
      frames(1);
      if (glm::distance(agent().destination(), seen.back()) > 0.5f) seen.push_back(agent().destination());
    }
    return seen;
  }
  // Height is left out, because waypoints are given at y 0 and the destination may lie at the
  // height of the mesh.
  static void expectNear(const glm::vec3& a, const glm::vec3& b, const char* what) {
    EXPECT_NEAR(a.x, b.x, 0.3f) << what;
    EXPECT_NEAR(a.z, b.z, 0.3f) << what;
  }
};

TEST_F(PatrolEnemyTest, WithoutWaypointsWalksBackAndForthThreeMetresEachWay) {
  loadGuard();
  EXPECT_TRUE(ai().autoWaypoints) << "set by itself when no waypoints are placed";
  ASSERT_EQ(ai().autoWaypointsArray.size(), 2u);
  // The guard starts at z 10 facing +z, so three metres each way gives 13 and 7.
  expectNear(ai().autoWaypointsArray[0], {0, 0, 13}, "ahead");
  expectNear(ai().autoWaypointsArray[1], {0, 0, 7}, "behind");

  const auto seen = destinations(12.0f);
  // Four entries need three arrivals: 3 + 6 + 6 = 15 m, or 5 s at 3 m/s, which leaves ample time
  // in the twelve seconds for turning and slowing down.
  ASSERT_GE(seen.size(), 4u) << "it turns at each end, again and again";
  for (size_t i = 0; i < seen.size(); ++i) expectNear(seen[i], i % 2 == 0 ? glm::vec3(0, 0, 13) : glm::vec3(0, 0, 7), "");
  EXPECT_FLOAT_EQ(agent().speed, 3.0f);
}

TEST_F(PatrolEnemyTest, FourPointsRunAheadRightBehindLeftOfItsStartPose) {
  // Turned to face +x: ahead is +x, its right is -z.
  loadGuard(R"("numberOfAutoWaypoints": 4)", "", {0, 0, -40}, 90.0f);
  // Three metres from the start (0, 0, 10) in each direction. The quarter turn shows that the
  // route follows the guard's own axes and not the world's.
  const std::vector<glm::vec3> route{{3, 0, 10}, {0, 0, 7}, {-3, 0, 10}, {0, 0, 13}};
  ASSERT_EQ(ai().autoWaypointsArray.size(), 4u);
  for (size_t i = 0; i < 4; ++i) expectNear(ai().autoWaypointsArray[i], route[i], "laid out clockwise");

  const auto seen = destinations(14.0f);
  // The fifth entry is the first point again, so this also proves that the index wraps round.
  ASSERT_GE(seen.size(), 5u);
  for (size_t i = 0; i < seen.size(); ++i) expectNear(seen[i], route[i % 4], "visited in order and repeated");
}

TEST_F(PatrolEnemyTest, WakesWhenTheBikeComesNearAndGoesBackToTheNextWaypointNotToTheBike) {
  loadGuard(R"("waypoints": ["P0", "P1", "P2"])",
            R"(, {"name": "P0", "position": [-8, 0, 10]}, {"name": "P1", "position": [0, 0, 20]},
                 {"name": "P2", "position": [8, 0, 10]})");
  EXPECT_FALSE(ai().autoWaypoints);
  // Reaching the fourth entry takes 8 + 12.8 + 12.8 = 33.6 m, about 11 s at patrol speed, so
  // sixteen seconds cover a full round.
  const auto seen = destinations(16.0f);
  ASSERT_GE(seen.size(), 4u);
  const std::vector<glm::vec3> placed{{-8, 0, 10}, {0, 0, 20}, {8, 0, 10}};
  for (size_t i = 0; i < seen.size(); ++i) expectNear(seen[i], placed[i % 3], "0, 1, 2, 0, ...");

  // The bike rides into its attack range (15 m).
  const int next = ai().waypointIndex;
  // Placed relative to where the guard is now, since it has been walking; ten metres is inside the
  // range. The waypoint index was read first, to show later that the attack neither advances nor
  // resets it.
  putBike(guardAt() + glm::vec3(0, 0, -10));
  frames(3);
  ASSERT_TRUE(ai().attacking) << "its own trigger calls SetAttacking";
  EXPECT_TRUE(agent().isStopped());
  EXPECT_FLOAT_EQ(agent().speed, 0.0f);

  // Away beyond ignoreDistance: back on the route at patrol speed.
  putBike(guardAt() + glm::vec3(0, 0, -45));
  frames(2);
  EXPECT_FALSE(ai().attacking || ai().avoiding);
  EXPECT_FALSE(agent().isStopped());
  EXPECT_FLOAT_EQ(agent().speed, 3.0f);
  expectNear(agent().destination(), placed[static_cast<size_t>(next)], "the waypoint that was next");
  seconds(3.0f);
  // The waypoints lie at z 10 or beyond and the bike far behind them, so a destination within 20 m
  // of the bike could only come from following it.
  EXPECT_GT(glm::distance(agent().destination(), bike().transform().position()), 20.0f) << "no chase";
}

TEST_F(PatrolEnemyTest, GivesTheAttackUpWhenThePlayerRunsOutOfEnergyAndKeepsPatrolling) {
  loadGuard();
  putBike(guardAt() + glm::vec3(0, 0, -10));
  frames(3);
  ASSERT_TRUE(ai().attacking);
  // The bike stays ten metres away, in range, so only the lost energy can end the attack.
  energy().LoseEnergy(1000.0f);
  ASSERT_TRUE(energy().outOfEnergy);
  frames(1);
  EXPECT_FALSE(ai().attacking) << "in that frame";
  EXPECT_TRUE(ai().enabled()) << "it never switches itself off";
  const auto seen = destinations(6.0f);
  EXPECT_GE(seen.size(), 2u) << "still walking its route";
}

struct PatrolAimCase {
  const char* name;
  float height;     // of the bike over the gun
  float expectedY;  // vertical part of the aim before normalising; 99: as aimed
};
void PrintTo(const PatrolAimCase& c, std::ostream* out) { *out << c.name; }

class PatrolAimTest : public PatrolEnemyTest, public ::testing::WithParamInterface<PatrolAimCase> {};

TEST_P(PatrolAimTest, ShotsFlyLevelUpToOneAndAHalfMetresAndNeverSteeperThanFive) {
  // Equal limits leave no spread in the attack time, so the shot falls inside the ninety frames
  // the loop below waits.
  loadGuard(R"("minAttackTime": 1, "maxAttackTime": 1)");
  putBike(guardAt() + glm::vec3(0, 0.6f, 10));
  ASSERT_TRUE(until([&] { return ai().attacking; }, 1.0f));
  seconds(0.5f);  // turned to the bike, in the aiming pose
  SceneObject& gun = *runtime().findByPath("Guard/Hips/Torso/ShoulderR/ArmR/Gun");
  putBike({gun.transform().position().x, gun.transform().position().y + GetParam().height,
           gun.transform().position().z + 12.0f});
  std::vector<SceneObject*> launched;
  for (int i = 0; i < 90 && launched.empty(); ++i) {
    // Read before the frame, because the frame itself can move the gun with the body, and the aim
    // is checked from where the gun was when it began.
    const glm::vec3 gunBefore = gun.transform().position();
    launched = frameWithShots();
    if (launched.empty()) continue;
    const glm::vec3 aim = bike().transform().position() - gunBefore;
    // The value 99 means the height is used as it is. For the bike eight metres up and twelve
    // ahead, y is cut from 8 to 5, so the direction is (0, 5, 12) / 13 and the shot climbs at 5/13
    // of its speed.
    const float y = GetParam().expectedY < 99 ? GetParam().expectedY : aim.y;
    const glm::vec3 expected = glm::normalize(glm::vec3(aim.x, y, aim.z));
    const glm::vec3 velocity = launched[0]->find<RigidBody>()->velocity();
    const float speed = launched[0]->find<ProjectileEnemy>()->speed;
    EXPECT_NEAR(velocity.y, expected.y * speed, 1e-3f);
    EXPECT_NEAR(velocity.z, expected.z * speed, 1e-3f);
  }
  // The expectations in the loop run only once something is launched; without this assertion a
  // guard that never fired would pass.
  ASSERT_FALSE(launched.empty()) << "a clear line: it shot";
}

// One case for each side of the two limits: below 1.5 m the shot is level, between 1.5 and 5 m it
// follows the bike, and above that it is capped.
INSTANTIATE_TEST_SUITE_P(Heights, PatrolAimTest,
                         ::testing::Values(PatrolAimCase{"OnePointFourAbove", 1.4f, 0.0f},
                                           PatrolAimCase{"TwoAbove", 2.0f, 99.0f},
                                           PatrolAimCase{"EightAbove", 8.0f, 5.0f}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace outrider::testing
