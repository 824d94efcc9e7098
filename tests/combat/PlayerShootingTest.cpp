/*
 * Drives the bike's weapons through their hold and release requests and checks the timing, reach
 * and damage of what they fire. A request only sets the weapon shooting; the shots come as frames
 * run, so the tests step frames before they look. Shoot() is called directly where a single shot
 * is enough. Shots and missiles are counted from recorded events, damage from the target, and
 * impacts from the copies shown in the Sparks and Chips pools.
 */
#include <gtest/gtest.h>

#include "ArmedFixture.h"
#include "combat/ImpactEffect.h"
#include "platform/audio/AudioSource.h"
#include "platform/render/ParticleEmitter.h"

namespace outrider::testing {
namespace {

using PlayerShootingTest = ArmedFixture;

// Turns frame numbers into the distances between neighbours: {1, 16, 32} gives {15, 16}. Fewer
// than two entries give an empty list.
std::vector<long> gaps(const std::vector<long>& frames) {
  std::vector<long> out;
  for (size_t i = 1; i < frames.size(); ++i) out.push_back(frames[i] - frames[i - 1]);
  return out;
}

TEST_F(PlayerShootingTest, TheHeldMainGunFiresAtOnceThenEveryQuarterSecondAndHitsForFive) {
  loadArmed(target("Target", 0, 0, 30));
  frames(1);
  guns().SetShooting_Weapon1();
  frames(1);
  EXPECT_EQ(shotFrames(1).size(), 1u);  // in the first frame of the hold
  // This makes 60 frames of holding, one second. With gaps of 15 the shots fall on frames 1, 16,
  // 31 and 46 and the next would be on 61; with gaps of 16 the fourth is on 49 and the next on 65.
  // Either way there are four.
  frames(59);
  const auto shots = shotFrames(1);
  ASSERT_EQ(shots.size(), 4u);
  for (long gap : gaps(shots)) {
    EXPECT_GE(gap, 15);  // 0.25 s, at the first frame the timer reaches it
    EXPECT_LE(gap, 16);
  }
  EXPECT_EQ(damageTo("Target"), 4 * 5);
  EXPECT_GE(shownIn("Sparks"), 1);  // sparks on the enemy, not chips
  EXPECT_EQ(shownIn("Chips"), 0);
  EXPECT_TRUE(component<ParticleEmitter>("Bike/Gun").isPlaying());
  EXPECT_TRUE(component<AudioSource>("Bike/GunSound").isPlaying());

  guns().DisableShooting_Weapon1();
  frames(60);
  EXPECT_EQ(shotFrames(1).size(), 4u);
}

TEST_F(PlayerShootingTest, EveryThirdWeaponRayDealsItsOwnFifteenAndEachMuzzleFlashes) {
  // The target is 4 m wide so that the outer rays of the fan meet it as well as the middle one.
  loadArmed(target("Target", 0, 0, 20, "Enemy", "[4, 2, 2]"));
  frames(1);
  guns().SetShooting_Weapon3();
  frames(1);
  EXPECT_EQ(damageTo("Target"), 3 * 15);
  for (const char* fan : {"Bike/Fan0/Flash", "Bike/Fan1/Flash", "Bike/Fan2/Flash"})
    EXPECT_TRUE(component<ParticleEmitter>(fan).isPlaying()) << fan;
  EXPECT_TRUE(component<AudioSource>("Bike/FanSound").isPlaying());
  EXPECT_EQ(shotFrames(3).size(), 1u);  // one shot, one sound, three rays
  // The interval is 45 frames, so 50 more take in the second shot but stop well before a third.
  frames(50);  // 0.75 s later: the second shot
  EXPECT_EQ(damageTo("Target"), 6 * 15);
}

struct Reach {
  const char* name;
  int weapon;
  float face;  // metres from the muzzle to the target's near face
  int damage;
};
void PrintTo(const Reach& reach, std::ostream* out) { *out << reach.name; }

class WeaponReachTest : public ArmedFixture, public ::testing::WithParamInterface<Reach> {};

TEST_P(WeaponReachTest, ARayReachesAsFarAsItsWeaponAndNoFurther) {
  // The sum is the muzzle's 1 m, the wanted distance, and half the target's 2 m depth. For 124 the
  // centre is at 126 and the near face at 125, which is 124 m from the muzzle. The cases lie 1 m
  // either side of 125 m and of 35 m.
  loadArmed(target("Target", 0, 0, 1 + GetParam().face + 1));
  frames(1);
  if (GetParam().weapon == 1)
    guns().SetShooting_Weapon1();
  else
    guns().SetShooting_Weapon3();
  frames(1);
  EXPECT_EQ(damageTo("Target"), GetParam().damage);
}

INSTANTIATE_TEST_SUITE_P(Ranges, WeaponReachTest,
                         ::testing::Values(Reach{"GunAt124", 1, 124, 5}, Reach{"GunAt126", 1, 126, 0},
                                           Reach{"FanAt34", 3, 34, 45}, Reach{"FanAt36", 3, 36, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PlayerShootingTest, AWallTakesNoDamageAndShowsChipsTurnedAlongItsNormal) {
  // A wall facing the bike at an angle: its normal points back and to the left.
  loadArmed(R"({"name": "Wall", "position": [0, 0, 15], "rotation": [0, 30, 0], "components": [
               {"type": "RangeTarget", "maxHealth": 1000}, {"type": "BoxCollider", "size": [10, 4, 0.5]}]})");
  frames(1);
  guns().Shoot();
  EXPECT_EQ(damageTo("Wall"), 0);
  EXPECT_EQ(shownIn("Sparks"), 0);
  ASSERT_EQ(shownIn("Chips"), 1);
  SceneObject& chips = *pool("Chips").pooledObjects[0];
  // Turning (0, 0, -1) by 30° about y gives about (-0.5, 0, -0.87). A dot product above 0.999
  // allows the chips to be less than 3° off it.
  const glm::vec3 normal = glm::quat(glm::radians(glm::vec3(0, 30, 0))) * glm::vec3(0, 0, -1);
  EXPECT_GT(glm::dot(chips.transform().forward(), normal), 0.999f);
  EXPECT_NEAR(chips.transform().position().x, 0.0f, 1e-3f);
  EXPECT_LT(chips.transform().position().z, 15.0f);
}

TEST_F(PlayerShootingTest, RaysPassTriggerVolumesAndNeverHitTheBikeItself) {
  // The volume carries the enemy tag and a RangeTarget and lies between bike and target, so a ray
  // that stopped at it would show up as damage.
  loadArmed(R"({"name": "Pickup", "tag": "Enemy", "position": [0, 0, 5], "components": [
               {"type": "RangeTarget", "maxHealth": 1000}, {"type": "BoxCollider", "isTrigger": true, "size": [4, 4, 1]}]},)" +
            target("Target", 0, 0, 12));
  frames(1);
  runtime().findByPath("Bike/Gun")->transform().setLocalPosition({0, 0, -0.5f});  // inside the bike's own body
  guns().Shoot();
  EXPECT_EQ(damageTo("Pickup"), 0);
  EXPECT_EQ(damageTo("Target"), 5);
}

TEST_F(PlayerShootingTest, AfterTheLevelEndsNoRequestFiresAnything) {
  loadArmed(target("Target", 0, 0, 20));
  frames(1);
  guns().DisableAllWeaponsShooting();
  guns().SetShooting_Weapon1();
  guns().SetShooting_Weapon2();
  guns().SetShooting_Weapon3();
  frames(60);
  EXPECT_EQ(damageTo("Target"), 0);
  EXPECT_TRUE(runtime().events().recorded("combat.shot").empty());
  EXPECT_TRUE(runtime().events().recorded("combat.missile").empty());
  EXPECT_FALSE(guns().enabled());
}

TEST_F(PlayerShootingTest, AMissileRequestDuringTheIntervalWaitsForItAndOneRequestGivesOneVolley) {
  loadArmed();
  frames(1);
  launcher().missileSpawnPoints.resize(1);  // a volley of one, over in 0.25 s
  guns().SetShooting_Weapon2();
  frames(1);
  ASSERT_EQ(framesOf("combat.missile").size(), 1u);
  frames(12);  // 0.2 s on
  guns().SetShooting_Weapon2();
  // Long enough for several more intervals, so a request that was not used up by its volley would
  // show as a third launch.
  frames(120);
  const auto launches = framesOf("combat.missile");
  ASSERT_EQ(launches.size(), 2u);
  EXPECT_NEAR(launches[1] - launches[0], 30, 1);  // when the 0.5 s interval ran out
  EXPECT_FALSE(guns().shootingWeapon2);
}

}  // namespace
}  // namespace outrider::testing
