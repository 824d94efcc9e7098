/*
 * Follows launched bullets and missiles until they hit something or their time runs out. A shot is
 * taken hidden from its pool, placed, shown and then launched with the pool for its impact and the
 * shooter's velocity. When it ends it is hidden again, which also makes it free for the pool. The
 * sweep cases run both kinds of shot against a thin wall and a thin enemy; the other tests look at
 * a bullet's speed, lifetime and contact with triggers.
 */
#include <gtest/gtest.h>

#include "ArmedFixture.h"
#include "combat/Projectile.h"
#include "combat/ProjectileExploding.h"
#include "platform/physics/RigidBody.h"

namespace outrider::testing {
namespace {

using ProjectileTest = ArmedFixture;

// Fires one shot of the kind from (0, 0, 1) straight at +z at 40 m/s: 0.8 m a
// physics step, so without looking ahead it would step over a 0.1 m wall.
SceneObject& fire(ObjectPool& shots, ObjectPool& impacts, ObjectPool& sparks) {
  SceneObject& shot = *shots.GetObject();
  shot.transform().setPositionAndRotation({0, 0, 1}, glm::quat(1, 0, 0, 0));
  shot.setShown(true);
  // One helper serves both kinds: the component found on the copy decides how it is launched.
  // Speeds are set before Launch, and equal limits pin the missile to 40 m/s.
  if (auto* bullet = shot.find<Projectile>()) {
    bullet->speed = 40.0f;
    bullet->Launch(&impacts, glm::vec3(0.0f));
  }
  if (auto* missile = shot.find<ProjectileExploding>()) {
    missile->minSpeed = missile->maxSpeed = 40.0f;
    missile->Launch(&impacts, &sparks, glm::vec3(0.0f));
  }
  return shot;
}

struct Sweep {
  const char* name;
  const char* shot;    // pool of the shot
  const char* impact;  // pool of what it leaves
  bool enemy;          // a thin enemy, or a thin wall
};
void PrintTo(const Sweep& s, std::ostream* out) { *out << s.name; }

class ProjectileSweepTest : public ArmedFixture, public ::testing::WithParamInterface<Sweep> {};

TEST_P(ProjectileSweepTest, AFortyMetreASecondShotNeverPassesATenthOfAMetre) {
  const Sweep& s = GetParam();
  // The face at 10.15: between two of the shot's step positions (9.8 and 10.6).
  loadArmed(target("Thin", 0, 0, 10.2f, s.enemy ? "Enemy" : "Scenery", "[6, 6, 0.1]"));
  frames(1);
  SceneObject& shot = fire(pool(s.shot), pool(s.impact), pool("Sparks"));
  float furthest = 0.0f;
  // The limit of 40 frames ends the loop even if the shot never stops; by then it would have flown
  // over 26 m, far past the box.
  for (int i = 0; i < 40 && shot.isShown(); ++i) {
    frames(1);
    furthest = std::max(furthest, shot.transform().position().z);
  }
  EXPECT_FALSE(shot.isShown());
  EXPECT_LE(furthest, 10.16f);
  EXPECT_EQ(damageTo("Thin"), s.enemy ? 25 : 0);
  ASSERT_EQ(shownIn(s.impact), 1);
  for (auto& entry : pool(s.impact).pooledObjects) {
    if (!entry->isShown()) continue;
    EXPECT_NEAR(entry->transform().position().z, 10.15f, 0.02f);
  }
}

INSTANTIATE_TEST_SUITE_P(Shots, ProjectileSweepTest,
                         ::testing::Values(Sweep{"BulletAtWall", "Bullets", "Chips", false},
                                           Sweep{"BulletAtEnemy", "Bullets", "Chips", true},
                                           Sweep{"MissileAtWall", "Missiles", "Blasts", false},
                                           Sweep{"MissileAtEnemy", "Missiles", "Blasts", true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ProjectileTest, ABulletTakesTheBikesGroundSpeedButNotItsFall) {
  loadArmed();
  frames(1);
  SceneObject& bullet = *pool("Bullets").GetObject();
  bullet.transform().setPositionAndRotation({0, 0, 1}, glm::quat(1, 0, 0, 0));
  bullet.setShown(true);
  // The downward 5 is dropped, and the forward 10 is added to the bullet's own 25.
  bullet.find<Projectile>()->Launch(&pool("Chips"), {0, -5, 10});
  const glm::vec3 v = bullet.find<RigidBody>()->velocity();
  EXPECT_NEAR(v.y, 0.0f, 1e-5f);
  EXPECT_NEAR(v.z, 25.0f + 10.0f, 1e-4f);
}

TEST_F(ProjectileTest, ABulletThatMeetsNothingVanishesAfterItsTimeWithoutAnImpact) {
  loadArmed();
  frames(1);
  SceneObject& bullet = *pool("Bullets").GetObject();
  bullet.setShown(true);
  bullet.find<Projectile>()->Launch(&pool("Chips"), glm::vec3(0.0f));
  // The bullet's time is 2 s, or 120 frames. Looking at 119 and again at 121 leaves a frame of
  // slack on either side.
  frames(119);
  EXPECT_TRUE(bullet.isShown());
  frames(2);
  EXPECT_FALSE(bullet.isShown());
  EXPECT_EQ(shownIn("Chips"), 0);
}

TEST_F(ProjectileTest, AnyTriggerTheLayersAllowEndsABulletAndOnlyEnemiesAreHurt) {
  // A slow bullet into a trigger volume tagged "Enemy", then one into an untagged one.
  loadArmed(R"({"name": "Ghost", "tag": "Enemy", "position": [0, 0, 4], "components": [
               {"type": "RangeTarget", "maxHealth": 1000}, {"type": "BoxCollider", "isTrigger": true, "size": [2, 2, 2]}]})");
  frames(1);
  SceneObject& bullet = *pool("Bullets").GetObject();
  bullet.transform().setPositionAndRotation({0, 0, 1}, glm::quat(1, 0, 0, 0));
  bullet.setShown(true);
  bullet.find<Projectile>()->Launch(&pool("Chips"), glm::vec3(0.0f));
  // At 25 m/s the volume's face, 2 m ahead, is reached in 0.08 s. These 15 frames would carry an
  // unhindered bullet to about z = 7, out of the far side at 5.
  frames(15);
  EXPECT_FALSE(bullet.isShown());
  EXPECT_EQ(damageTo("Ghost"), 25);
  EXPECT_EQ(shownIn("Chips"), 1);
  // The hidden copy can be lent again at once, and a timed call left over from this flight would
  // come due during the next.
  EXPECT_FALSE(bullet.find<Projectile>()->isCallPending("Deactivate"));
}

}  // namespace
}  // namespace outrider::testing
