/*
 * Turns the buttons' firing flags into shots, once per frame and no faster than each weapon's
 * interval. The setters only change flags; onFrame() advances three independent timers and decides
 * what fires. Guns 1 and 3 cast rays through fireRay(), which picks the effect and passes on the
 * damage, while weapon 2 is handed to the MissileLauncher found on the same object.
 */
#include "combat/PlayerShooting.h"

#include "combat/IDamageable.h"
#include "combat/ImpactEffect.h"
#include "combat/MissileLauncher.h"
#include "combat/PooledEffect.h"
#include "combat/ShotSound.h"
#include "platform/core/ComponentDefinition.h"
#include "platform/core/Runtime.h"
#include "platform/math/Math.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/render/ParticleEmitter.h"

namespace outrider {

namespace {
const ComponentRegistration<PlayerShooting> playerShootingRegistration("PlayerShooting", [](ComponentDefinition<PlayerShooting>& d) {
  d.field("shootingMainPoint", &PlayerShooting::shootingMainPoint);
  d.field("thirdWeaponShootingPoints", &PlayerShooting::thirdWeaponShootingPoints);
  d.field("hitParticlesObjectPool", &PlayerShooting::hitParticlesObjectPool);
  d.field("impactEffectObjectPool", &PlayerShooting::impactEffectObjectPool);
  d.field("weaponSound", &PlayerShooting::weaponSound);
  d.field("weapon3Sound", &PlayerShooting::weapon3Sound);
  d.field("weapon1Damage", &PlayerShooting::weapon1Damage);
  d.field("weapon3Damage", &PlayerShooting::weapon3Damage);
  d.field("fireRate", &PlayerShooting::fireRate);
  d.field("secondaryFireRate", &PlayerShooting::secondaryFireRate);
  d.field("thirdFireRate", &PlayerShooting::thirdFireRate);
  d.field("muzzleFlashWeapon1", &PlayerShooting::muzzleFlashWeapon1);
  d.field("shootingWeapon1", &PlayerShooting::shootingWeapon1);
  d.field("shootingWeapon2", &PlayerShooting::shootingWeapon2);
  d.field("shootingWeapon3", &PlayerShooting::shootingWeapon3);
  d.field("shotTimer", &PlayerShooting::shotTimer);
  d.field("secondaryShotTimer", &PlayerShooting::secondaryShotTimer);
  d.field("thirdShotTimer", &PlayerShooting::thirdShotTimer);
  d.field("missileLauncher", &PlayerShooting::missileLauncher);
  d.field("shootableMask", &PlayerShooting::shootableMask);
  d.operation("Shoot", &PlayerShooting::Shoot);
  d.operation("SetShooting_Weapon1", &PlayerShooting::SetShooting_Weapon1);
  d.operation("DisableShooting_Weapon1", &PlayerShooting::DisableShooting_Weapon1);
  d.operation("SetShooting_Weapon2", &PlayerShooting::SetShooting_Weapon2);
  d.operation("DisableShooting_Weapon2", &PlayerShooting::DisableShooting_Weapon2);
  d.operation("SetShooting_Weapon3", &PlayerShooting::SetShooting_Weapon3);
  d.operation("DisableShooting_Weapon3", &PlayerShooting::DisableShooting_Weapon3);
  d.operation("DisableAllWeaponsShooting", &PlayerShooting::DisableAllWeaponsShooting);
});
}  // namespace

void PlayerShooting::onCreate() {
  missileLauncher = object().find<MissileLauncher>();
  // The flags are registered fields, so they are cleared here to keep a weapon from firing before
  // it is requested.
  shootingWeapon1 = shootingWeapon2 = shootingWeapon3 = false;
  // Every weapon fires at once on its first request.
  shotTimer = fireRate;
  secondaryShotTimer = secondaryFireRate;
  thirdShotTimer = thirdFireRate;
}

void PlayerShooting::onFrame() {
  const float dt = runtime().time().deltaTime;
  // The timers run whether or not a weapon is held, so a press after a long enough pause fires on
  // the next frame.
  shotTimer += dt;
  secondaryShotTimer += dt;
  thirdShotTimer += dt;
  // A timer restarts from 0, not from the excess: firing is tied to frames.
  if (shootingWeapon1 && shotTimer >= fireRate) {
    // With fireRate 0.25 and 0.1 s frames the timer reads 0.1, 0.2, 0.3, so shots come 0.3 s
    // apart, and never two in one frame.
    shotTimer = 0.0f;
    Shoot();
  }
  if (shootingWeapon2 && secondaryShotTimer >= secondaryFireRate) {
    secondaryShotTimer = 0.0f;
    // Spends the request, so holding the control gives one volley. A request made too early stays
    // set and fires once the timer allows, unless it is withdrawn first. It is spent even if the
    // launcher drops it because a volley is still running.
    shootingWeapon2 = false;
    if (MissileLauncher* launcher = missileLauncher.get()) launcher->LaunchMissiles();
  }
  if (shootingWeapon3 && thirdShotTimer >= thirdFireRate) {
    thirdShotTimer = 0.0f;
    shootThirdWeapon();
  }
}

// Fires one shot without looking at the flag or the timer; onFrame() checks both before it calls.
// Flash, sound and event follow whether or not the ray hits.
void PlayerShooting::Shoot() {
  if (SceneObject* muzzle = shootingMainPoint.get()) fireRay(*muzzle, kMainGunRange, weapon1Damage);
  if (ParticleEmitter* flash = muzzleFlashWeapon1.get()) flash->play();
  restartShotSound(weaponSound.get());
  if (runtime().events().active()) runtime().events().log("combat.shot", {{"weapon", 1}});
}

void PlayerShooting::shootThirdWeapon() {
  for (const Ref<SceneObject>& entry : thirdWeaponShootingPoints) {
    SceneObject* muzzle = entry.get();
    if (!muzzle) continue;
    // Each muzzle casts its own ray and deals full damage, so three rays on one enemy at the
    // default 15 add up to 45. The sound and the event come once for the whole fan.
    fireRay(*muzzle, kThirdWeaponRange, weapon3Damage);
    if (auto* flash = muzzle->findBelow<ParticleEmitter>()) flash->play();
  }
  restartShotSound(weapon3Sound.get());
  if (runtime().events().active()) runtime().events().log("combat.shot", {{"weapon", 3}});
}

void PlayerShooting::fireRay(const SceneObject& muzzle, float range, int damage) {
  const Transform& at = muzzle.transform();
  // The default mask of -1 turns into a value with all 32 bits set, so every layer is included.
  auto hit = runtime().service<PhysicsWorld>().raycast(at.position(), at.forward(), range,
                                                       static_cast<uint32_t>(shootableMask), false);
  if (!hit) return;
  SceneObject& struck = *hit->bodyObject;
  // The tag decides, not the interface: an untagged object takes no damage even if it is
  // IDamageable, and a tagged one without it still shows sparks.
  if (struck.hasTag("Enemy")) {
    playPooledEffect<ImpactEffect>(hitParticlesObjectPool.get(), hit->point);
    if (auto* target = struck.find<IDamageable>()) target->TakeDamage(damage);
  } else {
    // Turned to the surface normal, so the chips face away from the wall or ground that was
    // struck.
    playPooledEffect<ImpactEffect>(impactEffectObjectPool.get(), hit->point, lookRotation(hit->normal));
  }
}

void PlayerShooting::DisableAllWeaponsShooting() {
  // Cleared as well as disabled, so that a weapon held at this moment does not resume if the
  // component is enabled again.
  shootingWeapon1 = shootingWeapon2 = shootingWeapon3 = false;
  setEnabled(false);
}

}  // namespace outrider
