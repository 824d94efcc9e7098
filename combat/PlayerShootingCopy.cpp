/*
 * Fires pooled bullets while one flag is set, adding more guns as the weapon level rises.
 * onFrame() times only the main shot; mainShot() then offers the side guns and the heavy shot
 * their turn, and each of these checks its own timer. Bullets go through launchBullet(), which
 * starts their Projectile with the bike's velocity, whereas the heavy shots are only placed and
 * shown.
 */
#include "combat/PlayerShootingCopy.h"

#include "combat/ObjectPool.h"
#include "combat/Projectile.h"
#include "combat/ShotSound.h"
#include "platform/core/ComponentDefinition.h"
#include "platform/core/Runtime.h"
#include "platform/physics/RigidBody.h"

namespace outrider {

namespace {
const ComponentRegistration<PlayerShootingCopy> playerShootingCopyRegistration(
    "PlayerShootingCopy", [](ComponentDefinition<PlayerShootingCopy>& d) {
      d.field("projectileSpawnPoint", &PlayerShootingCopy::projectileSpawnPoint);
      d.field("secondProjectileSpawnPoints", &PlayerShootingCopy::secondProjectileSpawnPoints);
      d.field("thirdProjectileSpawnPoints", &PlayerShootingCopy::thirdProjectileSpawnPoints);
      d.field("projectileObjectPool", &PlayerShootingCopy::projectileObjectPool);
      d.field("projectileLevel2ObjectPool", &PlayerShootingCopy::projectileLevel2ObjectPool);
      d.field("projectileLevel3ObjectPool", &PlayerShootingCopy::projectileLevel3ObjectPool);
      d.field("impactObjectPool", &PlayerShootingCopy::impactObjectPool);
      d.field("impactLevel3ObjectPool", &PlayerShootingCopy::impactLevel3ObjectPool);
      d.field("weaponSound", &PlayerShootingCopy::weaponSound);
      d.field("weaponLevel3Sound", &PlayerShootingCopy::weaponLevel3Sound);
      d.field("rb", &PlayerShootingCopy::rb);
      d.field("fireRate", &PlayerShootingCopy::fireRate);
      d.field("secondaryFireRate", &PlayerShootingCopy::secondaryFireRate);
      d.field("thirdFireRate", &PlayerShootingCopy::thirdFireRate);
      d.field("shooting", &PlayerShootingCopy::shooting);
      d.field("shotTimer", &PlayerShootingCopy::shotTimer);
      d.field("secondaryShotTimer", &PlayerShootingCopy::secondaryShotTimer);
      d.field("thirdShotTimer", &PlayerShootingCopy::thirdShotTimer);
      d.field("weaponLevel", &PlayerShootingCopy::weaponLevel);
      d.field("weaponGraphicsPowerUpParticles", &PlayerShootingCopy::weaponGraphicsPowerUpParticles);
      d.operation("SetShooting", &PlayerShootingCopy::SetShooting);
      d.operation("DisableShooting", &PlayerShootingCopy::DisableShooting);
      d.operation("IncreaseWeaponLevel_PowerUp", &PlayerShootingCopy::IncreaseWeaponLevel_PowerUp);
    });
}  // namespace

void PlayerShootingCopy::onCreate() {
  rb = object().find<RigidBody>();
  shooting = false;
  // Starts equal to the interval; the test in onFrame() is strict, so the first frame that adds
  // any time makes the gun ready.
  shotTimer = fireRate;
  secondaryShotTimer = secondaryFireRate;
  thirdShotTimer = thirdFireRate;
  // Each new instance begins at level 1, whatever level the scene data carried.
  weaponLevel = 1;
}

void PlayerShootingCopy::onFrame() {
  const float dt = runtime().time().deltaTime;
  shotTimer += dt;
  // These two advance at every level, so a gun just unlocked is usually ready at the next main
  // shot.
  secondaryShotTimer += dt;
  thirdShotTimer += dt;
  // Strictly greater here, unlike the ray guns.
  if (shooting && shotTimer > fireRate) {
    shotTimer = 0.0f;
    mainShot();
  }
}

void PlayerShootingCopy::mainShot() {
  if (SceneObject* muzzle = projectileSpawnPoint.get()) launchBullet(projectileObjectPool.get(), *muzzle);
  // The extra guns can fire only together with a main shot. With the default rates and 0.1 s
  // frames, main shots come every 0.3 s, the side guns join every second one (0.6 s) and the heavy
  // shot every third (0.9 s).
  if (weaponLevel >= 2) secondaryShot();
  if (weaponLevel >= 3) thirdShot();
  restartShotSound(weaponSound.get());
}

void PlayerShootingCopy::secondaryShot() {
  // Leaves without touching the timer, so the time gathered so far counts towards the next main
  // shot.
  if (secondaryShotTimer < secondaryFireRate) return;
  secondaryShotTimer = 0.0f;
  for (const Ref<SceneObject>& point : secondProjectileSpawnPoints)
    if (point) launchBullet(projectileLevel2ObjectPool.get(), *point);
}

void PlayerShootingCopy::thirdShot() {
  if (thirdShotTimer < thirdFireRate) return;
  thirdShotTimer = 0.0f;
  ObjectPool* pool = projectileLevel3ObjectPool.get();
  for (const Ref<SceneObject>& point : thirdProjectileSpawnPoints) {
    // A missing point or pool gives null and skips only this shot; the sound below still plays
    // once for the group.
    SceneObject* shot = point && pool ? pool->GetObject() : nullptr;
    if (!shot) continue;
    shot->transform().setPositionAndRotation(point->transform().position(), point->transform().rotation());
    shot->setShown(true);
  }
  restartShotSound(weaponLevel3Sound.get());
}

// Places the bullet while it is hidden, shows it, then launches it, so its flight begins at the
// muzzle. A bullet without a Projectile is shown but not launched, and without a body the velocity
// passed is zero.
void PlayerShootingCopy::launchBullet(ObjectPool* pool, const SceneObject& from) {
  SceneObject* bullet = pool ? pool->GetObject() : nullptr;
  if (!bullet) return;
  bullet->transform().setPositionAndRotation(from.transform().position(), from.transform().rotation());
  bullet->setShown(true);
  if (auto* flight = bullet->find<Projectile>())
    flight->Launch(impactObjectPool.get(), rb ? rb->velocity() : glm::vec3(0.0f));
}

void PlayerShootingCopy::IncreaseWeaponLevel_PowerUp() {
  // Level 3 is the ceiling: further power-ups leave it there and do not show the graphics again,
  // and a larger value is pulled back to 3.
  if (weaponLevel > 2) {
    weaponLevel = 3;
    return;
  }
  ++weaponLevel;
  // Tested after the increase, so going from 1 to 2 shows the level 2 graphics and from 2 to 3
  // those of level 3.
  if (weaponLevel == 2) weaponGraphicsPowerUpParticles.showLevel2();
  if (weaponLevel == 3) weaponGraphicsPowerUpParticles.showLevel3();
}

}  // namespace outrider
