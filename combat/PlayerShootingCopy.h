#pragma once
// The levelled gun: physical bullets from pools instead of rays, one firing
// flag and weapon levels 1 to 3 (level 2 adds side guns, level 3 a heavy shot).
// No control of the game drives it; its operations are public for scenes that do.

#include <vector>

#include "combat/WeaponGfx.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace outrider {

class AudioSource;
class ObjectPool;
class RigidBody;

class PlayerShootingCopy : public Component {
 public:
  Ref<SceneObject> projectileSpawnPoint;
  std::vector<Ref<SceneObject>> secondProjectileSpawnPoints;
  std::vector<Ref<SceneObject>> thirdProjectileSpawnPoints;
  Ref<ObjectPool> projectileObjectPool;
  Ref<ObjectPool> projectileLevel2ObjectPool;
  Ref<ObjectPool> projectileLevel3ObjectPool;  // its objects move and retire themselves
  Ref<ObjectPool> impactObjectPool;
  Ref<ObjectPool> impactLevel3ObjectPool;  // carried for scene data; nothing uses it
  Ref<AudioSource> weaponSound;
  Ref<AudioSource> weaponLevel3Sound;
  Ref<RigidBody> rb;
  float fireRate = 0.25f;
  float secondaryFireRate = 0.5f;
  float thirdFireRate = 0.75f;
  bool shooting = false;
  float shotTimer = 0.0f, secondaryShotTimer = 0.0f, thirdShotTimer = 0.0f;
  int weaponLevel = 1;
  WeaponGfx weaponGraphicsPowerUpParticles;

  void onCreate() override;
  void onFrame() override;

  void SetShooting() { shooting = true; }
  void DisableShooting() { shooting = false; }
  void IncreaseWeaponLevel_PowerUp();

 private:
  void mainShot();
  void secondaryShot();
  void thirdShot();
  void launchBullet(ObjectPool* pool, const SceneObject& from);
};

}  // namespace outrider
