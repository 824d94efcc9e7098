#include <gtest/gtest.h>

#include "ArmedFixture.h"
#include "combat/PlayerShootingCopy.h"
#include "platform/physics/RigidBody.h"
#include "platform/render/ParticleEmitter.h"

namespace outrider::testing {
namespace {

// The levelled gun on the armed bike: one main muzzle, two side muzzles (level
// 2), one heavy muzzle (level 3) whose shots are only placed and shown, and the
// extra gun models hidden until their level.
const char* kLevelledGun = R"(,
  {"type": "PlayerShootingCopy", "projectileSpawnPoint": "Bike/Gun",
   "secondProjectileSpawnPoints": ["Bike/Fan0", "Bike/Fan2"], "thirdProjectileSpawnPoints": ["Bike/Fan1"],
   "projectileObjectPool": "Pools/Bullets", "projectileLevel2ObjectPool": "Pools/Bullets",
   "projectileLevel3ObjectPool": "HeavyShots", "impactObjectPool": "Pools/Chips",
   "weaponGraphicsPowerUpParticles": {"Gfx_weaponLevel2_1": "Gfx/L2a", "Gfx_weaponLevel2_2": "Gfx/L2b",
     "Gfx_weaponLevel3_1": "Gfx/L3a", "Gfx_weaponLevel3_2": "Gfx/L3b",
     "powerUpParticles1": "Gfx/Flash1", "powerUpParticles2": "Gfx/Flash2"}})";
const char* kExtras = R"({"name": "Gfx", "children": [
    {"name": "L2a", "active": false, "position": [1, 0, 0]}, {"name": "L2b", "active": false},
    {"name": "L3a", "active": false, "position": [5, 0, 0]}, {"name": "L3b", "active": false, "position": [-5, 0, 0]},
    {"name": "Flash1", "components": [{"type": "ParticleEmitter", "playOnCreate": false, "looping": false}]},
    {"name": "Flash2", "components": [{"type": "ParticleEmitter", "playOnCreate": false, "looping": false}]}]},
  {"name": "HeavyShots", "components": [{"type": "ObjectPool", "objectToPool": "Heavy", "amountOfObjects": 1}]})";

class PlayerShootingCopyTest : public ArmedFixture {
 protected:
  void SetUp() override {
    ArmedFixture::SetUp();
    writeTemplate("Heavy", R"({"name": "Heavy"})");
  }
  void load() { loadArmed(kExtras, kLevelledGun); }
  PlayerShootingCopy& gun() { return component<PlayerShootingCopy>("Bike"); }
  SceneObject& extra(const char* name) {
    for (const auto& o : runtime().allObjects())
      if (o->name() == name) return *o;
    throw std::runtime_error(name);
  }
};

TEST_F(PlayerShootingCopyTest, LevelsRiseToThreeShowingTheirGunsOnceEach) {
  load();
  frames(1);
  EXPECT_EQ(gun().weaponLevel, 1);
  gun().IncreaseWeaponLevel_PowerUp();
  EXPECT_EQ(gun().weaponLevel, 2);
  EXPECT_TRUE(extra("L2a").isShown());
  EXPECT_TRUE(extra("L2b").isShown());
  EXPECT_FALSE(extra("L3a").isShown());
  gun().IncreaseWeaponLevel_PowerUp();
  EXPECT_EQ(gun().weaponLevel, 3);
  EXPECT_TRUE(extra("L3a").isShown());
  EXPECT_TRUE(extra("L2a").isShown());  // the level-2 guns stay
  // The second flash moved to its level-3 gun.
  EXPECT_NEAR(extra("Flash2").transform().position().x, -5.0f, 1e-5f);

  extra("Flash1").find<ParticleEmitter>()->stopAndClear();
  extra("L3a").setShown(false);
  gun().IncreaseWeaponLevel_PowerUp();  // already at the top: nothing more
  EXPECT_EQ(gun().weaponLevel, 3);
  EXPECT_FALSE(extra("Flash1").find<ParticleEmitter>()->isPlaying());
  EXPECT_FALSE(extra("L3a").isShown());
}

TEST_F(PlayerShootingCopyTest, HeldItFiresStrictlyAfterItsIntervalWithTheBikesGroundSpeed) {
  load();
  frames(1);
  component<RigidBody>("Bike").setVelocity({0, -5, 10});
  gun().SetShooting();
  frames(1);
  auto shown = [&] { return shownIn("Bullets"); };
  ASSERT_EQ(shown(), 1);  // at once: the timer starts full and has grown past it
  for (auto& entry : pool("Bullets").pooledObjects) {
    if (!entry->isShown()) continue;
    const glm::vec3 v = entry->find<RigidBody>()->velocity();
    EXPECT_NEAR(v.y, 0.0f, 1e-4f);
    EXPECT_NEAR(v.z, 25.0f + 10.0f, 1e-3f);
  }
  gun().DisableShooting();
  frames(30);
  ASSERT_EQ(shown(), 1);
  gun().shotTimer = gun().fireRate;  // exactly the interval, on a paused clock: not yet
  gun().SetShooting();
  runtime().setTimeScale(0.0f);
  frames(1);
  EXPECT_EQ(shown(), 1);
  runtime().setTimeScale(1.0f);
  frames(1);
  EXPECT_EQ(shown(), 2);
}

TEST_F(PlayerShootingCopyTest, AtLevelThreeEachShotAddsSideBulletsAndAHeavyShotOnTheirOwnIntervals) {
  load();
  frames(1);
  gun().IncreaseWeaponLevel_PowerUp();
  gun().IncreaseWeaponLevel_PowerUp();
  gun().SetShooting();
  frames(1);
  EXPECT_EQ(shownIn("Bullets"), 3);  // main and two side bullets
  SceneObject& heavy = *component<ObjectPool>("HeavyShots").pooledObjects[0];
  EXPECT_TRUE(heavy.isShown());  // placed at its muzzle and shown, nothing more
  EXPECT_NEAR(glm::distance(heavy.transform().position(), runtime().findByPath("Bike/Fan1")->transform().position()),
              0.0f, 1e-4f);
  frames(16);  // the next main shot, before the side guns' 0.5 s
  EXPECT_EQ(shownIn("Bullets"), 4);
}

}  // namespace
}  // namespace outrider::testing
