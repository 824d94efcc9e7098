#pragma once
// Times and fires the bike's three weapons from the buttons' requests: the
// main gun (an instant ray, repeating while held), missile volleys (one per
// request, through the MissileLauncher) and the third weapon (a fan of short
// rays, repeating while held). Level managers switch it off when a level ends.

#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace outrider {

class AudioSource;
class MissileLauncher;
class ObjectPool;
class ParticleEmitter;

class PlayerShooting : public Component {
 public:
  static constexpr float kMainGunRange = 125.0f;     // m
  static constexpr float kThirdWeaponRange = 35.0f;  // m

  Ref<SceneObject> shootingMainPoint;  // ray origin, along its forward axis
  std::vector<Ref<SceneObject>> thirdWeaponShootingPoints;  // each with a muzzle flash on it or below
  Ref<ObjectPool> hitParticlesObjectPool;   // sparks on enemies
  Ref<ObjectPool> impactEffectObjectPool;   // chips on everything else
  Ref<AudioSource> weaponSound;
  Ref<AudioSource> weapon3Sound;
  int weapon1Damage = 5;
  int weapon3Damage = 15;
  float fireRate = 0.25f;           // seconds between main-gun shots
  float secondaryFireRate = 0.5f;   // seconds between missile volleys
  float thirdFireRate = 0.75f;      // seconds between third-weapon shots
  Ref<ParticleEmitter> muzzleFlashWeapon1;
  bool shootingWeapon1 = false, shootingWeapon2 = false, shootingWeapon3 = false;
  float shotTimer = 0.0f, secondaryShotTimer = 0.0f, thirdShotTimer = 0.0f;  // seconds since each last fired
  Ref<MissileLauncher> missileLauncher;
  int shootableMask = -1;  // layers the rays hit

  void onCreate() override;
  void onFrame() override;

  void Shoot();
  void SetShooting_Weapon1() { shootingWeapon1 = true; }
  void DisableShooting_Weapon1() { shootingWeapon1 = false; }
  void SetShooting_Weapon2() { shootingWeapon2 = true; }
  void DisableShooting_Weapon2() { shootingWeapon2 = false; }
  void SetShooting_Weapon3() { shootingWeapon3 = true; }
  void DisableShooting_Weapon3() { shootingWeapon3 = false; }
  // Level over: nothing more is fired in this scene.
  void DisableAllWeaponsShooting();

 private:
  void shootThirdWeapon();
  void fireRay(const SceneObject& muzzle, float range, int damage);
};

}  // namespace outrider
