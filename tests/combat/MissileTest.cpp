#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "ArmedFixture.h"
#include "combat/ImpactEffect.h"
#include "combat/ProjectileExploding.h"
#include "platform/physics/RigidBody.h"

namespace outrider::testing {
namespace {

using MissileTest = ArmedFixture;

TEST_F(MissileTest, AVolleySendsOneMissileFromEachPointInTurnAndLocksUntilItEnds) {
  loadArmed();
  frames(1);
  launcher().LaunchMissiles();
  const long start = runtime().time().frameCount;
  frames(54);  // 0.9 s
  launcher().LaunchMissiles();  // still locked: dropped
  frames(6);   // 1.0 s
  ASSERT_EQ(framesOf("combat.missile").size(), 4u);
  EXPECT_TRUE(launcher().canLaunchMissiles);
  launcher().LaunchMissiles();
  const auto launches = runtime().events().recorded("combat.missile");
  ASSERT_EQ(launches.size(), 5u);

  std::set<std::string> points;
  for (int i = 0; i < 4; ++i) {
    points.insert(launches[static_cast<size_t>(i)]["point"].get<std::string>());
    const double at = launches[static_cast<size_t>(i)]["t"].get<double>() - launches[0]["t"].get<double>();
    EXPECT_NEAR(at, 0.25 * i, 1.0 / 60 + 1e-6) << "missile " << i;
  }
  EXPECT_EQ(points.size(), 4u);  // every pod once
  EXPECT_GT(start, 0);
}

TEST_F(MissileTest, MissilesLeaveAlongTheirPodsAtTheirSpeedPlusTheBikesGroundSpeed) {
  loadArmed();
  frames(1);
  // Riding forward at 20 m/s and falling: the fall is not inherited.
  component<RigidBody>("Bike").setVelocity({0, -6, 20});
  launcher().LaunchMissilesAtOnce();
  for (auto& entry : pool("Missiles").pooledObjects) {
    ASSERT_TRUE(entry->isShown());
    const glm::vec3 v = entry->find<RigidBody>()->velocity();
    EXPECT_NEAR(v.x, 0.0f, 1e-4f);
    EXPECT_NEAR(v.y, 0.0f, 1e-4f);
    EXPECT_GE(v.z, 45.0f - 1e-3f);
    EXPECT_LE(v.z, 60.0f + 1e-3f);
    EXPECT_NEAR(glm::length(entry->find<RigidBody>()->angularVelocity()), 0.4f, 1e-4f);
  }
  EXPECT_TRUE(runtime().events().recorded("combat.missile").empty());  // no flash, no sound, no lock
  EXPECT_TRUE(launcher().canLaunchMissiles);
}

TEST_F(MissileTest, TheBlastDamagesEveryEnemyColliderInReachOnceEachWithItsOwnSparks) {
  // A missile set off at the origin of a field 30 m ahead: A and B inside the
  // 5 m blast, C's edge just inside it, D just outside, E not an enemy, F an
  // enemy with two colliders inside.
  loadArmed(target("A", 0, 0, 32) + "," + target("B", 3, 0, 30) + "," + target("C", 5.9f, 0, 30) + "," +
            target("D", 6.1f, 0, 30) + "," + target("E", -3, 0, 30, "Scenery") + "," +
            R"({"name": "F", "tag": "Enemy", "position": [0, 0, 27], "components": [
                 {"type": "RangeTarget", "maxHealth": 1000},
                 {"type": "BoxCollider", "size": [1, 1, 1]}, {"type": "SphereCollider", "radius": 0.5, "centre": [0, 1, 0]}]})");
  frames(1);
  SceneObject& missile = *pool("Missiles").GetObject();
  missile.transform().setPosition({0, 0, 30});
  missile.setShown(true);
  missile.find<ProjectileExploding>()->Launch(&pool("Blasts"), &pool("Sparks"), glm::vec3(0.0f));
  frames(2);  // it touches A's box and goes off
  EXPECT_FALSE(missile.isShown());
  EXPECT_EQ(damageTo("A"), 25);
  EXPECT_EQ(damageTo("B"), 25);
  EXPECT_EQ(damageTo("C"), 25);  // however near the edge
  EXPECT_EQ(damageTo("D"), 0);
  EXPECT_EQ(damageTo("E"), 0);
  EXPECT_EQ(damageTo("F"), 50);  // once per collider
  EXPECT_EQ(shownIn("Sparks"), 5);
  EXPECT_EQ(shownIn("Blasts"), 1);
  EXPECT_FALSE(missile.find<ProjectileExploding>()->isCallPending("Deactivate"));
}

TEST_F(MissileTest, AMissileThatTouchesNothingVanishesAfterThreeAndAHalfSecondsWithoutABang) {
  loadArmed();
  frames(1);
  launcher().LaunchMissiles();
  SceneObject& first = *pool("Missiles").pooledObjects[0];
  ASSERT_TRUE(first.isShown());
  frames(209);
  EXPECT_TRUE(first.isShown());
  frames(2);
  EXPECT_FALSE(first.isShown());
  EXPECT_EQ(shownIn("Blasts"), 0);
}

TEST_F(MissileTest, NeitherTheBikeNorTheOtherMissilesOfTheVolleySetAMissileOff) {
  loadArmed();
  frames(1);
  // Pods inside the bike's own body, all four at one point.
  for (int i = 0; i < 4; ++i)
    runtime().findByPath("Bike/Pod" + std::to_string(i))->transform().setLocalPosition({0, 0, 0});
  launcher().LaunchMissilesAtOnce();
  frames(30);
  EXPECT_EQ(shownIn("Missiles"), 4);
  EXPECT_EQ(shownIn("Blasts"), 0);
}

TEST_F(MissileTest, AnImpactEffectTakenAgainRestartsAndGetsASecondHide) {
  loadArmed();
  frames(1);
  SceneObject& spark = *pool("Sparks").GetObject();
  spark.setShown(true);
  auto& effect = *spark.find<ImpactEffect>();
  effect.PlayAndDeactivateAfterTime();
  frames(30);
  effect.PlayAndDeactivateAfterTime();  // again while still playing
  frames(43);                           // 1.2 s after the first
  EXPECT_FALSE(spark.isShown());
  spark.setShown(true);  // taken once more before the second hide comes
  frames(30);            // 1.7 s after the first: the second hide lands
  EXPECT_FALSE(spark.isShown());
}

}  // namespace
}  // namespace outrider::testing
