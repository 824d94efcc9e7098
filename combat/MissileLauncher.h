#pragma once
// The bike's missile pods: a volley sends one missile from each launch point,
// the points in random order, one every 0.25 s. A request made while a volley
// runs is dropped.

#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Sequence.h"

namespace outrider {

class AudioSource;
class ObjectPool;
class RigidBody;

class MissileLauncher : public Component {
 public:
  Ref<ObjectPool> missileObjectPool;
  Ref<ObjectPool> explosionImpactObjectPool;
  Ref<ObjectPool> hitParticlesObjectPool;
  std::vector<Ref<SceneObject>> missileSpawnPoints;  // each may hold a launch flash
  Ref<AudioSource> missileLaunchSound;
  Ref<RigidBody> rb;
  std::vector<Ref<SceneObject>> tempMissileSpawnPointsList;  // points not yet used in the running volley
  float waitForSecondsMissleLaunchTime = 0.25f;             // scaled seconds between two missiles
  bool canLaunchMissiles = true;

  void onCreate() override;

  void LaunchMissiles();
  // Every point at once, in order: no flash, no sound, no lock.
  void LaunchMissilesAtOnce();
  void LaunchMissile(SceneObject& launchPoint);

 private:
  Sequence volley();
  void fireFrom(SceneObject& launchPoint);
};

}  // namespace outrider
