/*
 * Takes missiles from a pool and sends them off from the bike's launch points, either as a timed
 * volley or all at once. A volley runs as a sequence spread over many frames and holds
 * canLaunchMissiles false until it ends. Both ways meet in fireFrom(), which places and shows the
 * missile and then passes it the pools for its effects and the bike's velocity.
 */
#include "combat/MissileLauncher.h"

#include "combat/ObjectPool.h"
#include "combat/ProjectileExploding.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/ComponentDefinition.h"
#include "platform/core/Runtime.h"
#include "platform/physics/RigidBody.h"
#include "platform/render/ParticleEmitter.h"

namespace outrider {

namespace {
const ComponentRegistration<MissileLauncher> missileLauncherRegistration("MissileLauncher", [](ComponentDefinition<MissileLauncher>& d) {
  d.field("missileObjectPool", &MissileLauncher::missileObjectPool);
  d.field("explosionImpactObjectPool", &MissileLauncher::explosionImpactObjectPool);
  d.field("hitParticlesObjectPool", &MissileLauncher::hitParticlesObjectPool);
  d.field("missileSpawnPoints", &MissileLauncher::missileSpawnPoints);
  d.field("missileLaunchSound", &MissileLauncher::missileLaunchSound);
  d.field("rb", &MissileLauncher::rb);
  d.field("tempMissileSpawnPointsList", &MissileLauncher::tempMissileSpawnPointsList);
  d.field("waitForSecondsMissleLaunchTime", &MissileLauncher::waitForSecondsMissleLaunchTime);
  d.field("canLaunchMissiles", &MissileLauncher::canLaunchMissiles);
  d.operation("LaunchMissiles", &MissileLauncher::LaunchMissiles);
  d.operation("LaunchMissilesAtOnce", &MissileLauncher::LaunchMissilesAtOnce);
});
}  // namespace

void MissileLauncher::onCreate() {
  rb = object().find<RigidBody>();
  // Reserves room for every launch point, so filling the list at the start of a volley need not
  // allocate while the number of points stays the same.
  tempMissileSpawnPointsList.clear();
  tempMissileSpawnPointsList.reserve(missileSpawnPoints.size());
}

void MissileLauncher::LaunchMissiles() {
  if (canLaunchMissiles) startSequence(volley());
}

// The wait also follows the last missile, so the lock outlasts it: 4 points at 0.25 s launch at
// about 0, 0.25, 0.5 and 0.75 s, and a new volley is accepted at about 1 s.
Sequence MissileLauncher::volley() {
  canLaunchMissiles = false;
  tempMissileSpawnPointsList.assign(missileSpawnPoints.begin(), missileSpawnPoints.end());
  for (size_t shot = 0; shot < missileSpawnPoints.size(); ++shot) {
    // The list loses one entry per pass, so the range shrinks with it: 4 points give 0 to 3, then
    // 0 to 2, and the last pass can only pick 0.
    const int pick = runtime().random().range(0, static_cast<int>(tempMissileSpawnPointsList.size()));
    if (SceneObject* point = tempMissileSpawnPointsList[static_cast<size_t>(pick)].get()) LaunchMissile(*point);
    // Removed even when the reference was null, so no point is drawn twice and an empty one still
    // uses up its turn and its wait.
    tempMissileSpawnPointsList.erase(tempMissileSpawnPointsList.begin() + pick);
    co_await scaledSeconds(waitForSecondsMissleLaunchTime);
  }
  tempMissileSpawnPointsList.clear();
  canLaunchMissiles = true;
}

void MissileLauncher::LaunchMissile(SceneObject& launchPoint) {
  fireFrom(launchPoint);
  if (auto* flash = launchPoint.findBelow<ParticleEmitter>()) flash->play();
  if (AudioSource* sound = missileLaunchSound.get()) sound->play();
  if (runtime().events().active())
    runtime().events().log("combat.missile", {{"point", launchPoint.path()}});
}

void MissileLauncher::LaunchMissilesAtOnce() {
  for (const Ref<SceneObject>& point : missileSpawnPoints)
    if (point) fireFrom(*point);
}

void MissileLauncher::fireFrom(SceneObject& launchPoint) {
  ObjectPool* pool = missileObjectPool.get();
  SceneObject* missile = pool ? pool->GetObject() : nullptr;
  if (!missile) return;
  // Placed while still hidden, so the missile first appears at the launch point and not where its
  // last flight ended.
  missile->transform().setPositionAndRotation(launchPoint.transform().position(), launchPoint.transform().rotation());
  missile->setShown(true);
  // Read for each missile, so those of one volley follow the bike's changing speed; without a body
  // they get zero.
  const glm::vec3 bikeVelocity = rb ? rb->velocity() : glm::vec3(0.0f);
  if (auto* flight = missile->find<ProjectileExploding>())
    flight->Launch(explosionImpactObjectPool.get(), hitParticlesObjectPool.get(), bikeVelocity);
}

}  // namespace outrider
