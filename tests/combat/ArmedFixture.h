#pragma once
// A bike with the three weapons on empty ground, its pools, and whatever the
// test puts in front of it. Layers as the game's: the bike's colliders on 11,
// its shots on 12, and shots never touch the bike or each other.
//
//   Bike (tag "Player") at the origin facing +z, no gravity
//     Gun            main-gun muzzle at (0, 0, 1) with its flash
//     Fan0..Fan2     third-weapon muzzles at x = -0.3, 0, 0.3, flashes below them
//     Pod0..Pod3     missile launch points, each with a launch flash

#include <string>

#include "combat/MissileLauncher.h"
#include "combat/ObjectPool.h"
#include "combat/PlayerShooting.h"
#include "combat/RangeTarget.h"
#include "platform/core/Runtime.h"
#include "support/SceneFixture.h"

namespace outrider::testing {

// A target tagged "Enemy" (or `tag`) holding plenty of health, with one box collider.
inline std::string target(const std::string& name, float x, float y, float z, const std::string& tag = "Enemy",
                          const std::string& size = "[2, 2, 2]") {
  return R"({"name": ")" + name + R"(", "tag": ")" + tag + R"(", "position": [)" + std::to_string(x) + ", " +
         std::to_string(y) + ", " + std::to_string(z) + R"(], "components": [
           {"type": "RangeTarget", "maxHealth": 1000, "rebuildTime": 0},
           {"type": "BoxCollider", "size": )" + size + "}]}";
}

class ArmedFixture : public SceneFixture {
 protected:
  void loadArmed(const std::string& extraObjects = "", const std::string& bikeExtra = "") {
    write(root_ / "settings.json", R"({"physics": {"ignoredLayerPairs": [[11, 12], [12, 12]]}})");
    writeTemplate("Spark", R"({"name": "Spark", "components": [
      {"type": "ImpactEffect", "impactParticles": "Spark"},
      {"type": "ParticleEmitter", "playOnCreate": false, "looping": false, "duration": 0.3}]})");
    writeTemplate("Missile", R"({"name": "Missile", "layer": 12, "components": [
      {"type": "RigidBody", "mass": 5, "useGravity": false, "angularDrag": 0},
      {"type": "SphereCollider", "isTrigger": true, "radius": 0.15},
      {"type": "ProjectileExploding", "enemyMask": -6145}]})");
    writeTemplate("Blast", R"({"name": "Blast", "components": [
      {"type": "ImpactExplosionEffect", "impactParticles": "Blast", "explosionSound": "Blast",
       "explosionClips": ["explosion1", "explosion2"]},
      {"type": "ParticleEmitter", "playOnCreate": false, "looping": false, "duration": 0.5},
      {"type": "AudioSource", "clip": "explosion1"}]})");
    writeTemplate("Bullet", R"({"name": "Bullet", "layer": 12, "components": [
      {"type": "RigidBody", "mass": 0.1, "useGravity": false},
      {"type": "SphereCollider", "isTrigger": true, "radius": 0.05},
      {"type": "Projectile"}]})");
    const char* flash = R"("components": [{"type": "ParticleEmitter", "playOnCreate": false, "looping": false}])";
    auto muzzle = [&](const std::string& name, float x, float z, bool flashBelow) {
      std::string own = R"({"name": ")" + name + R"(", "position": [)" + std::to_string(x) + ", 0, " +
                        std::to_string(z) + "], ";
      return flashBelow ? own + R"("children": [{"name": "Flash", )" + flash + "}]}" : own + flash + "}";
    };
    loadScene(R"({"objects": [
      {"name": "Pools", "position": [0, -50, 0], "children": [
        {"name": "Sparks", "components": [{"type": "ObjectPool", "objectToPool": "Spark", "amountOfObjects": 4}]},
        {"name": "Chips", "components": [{"type": "ObjectPool", "objectToPool": "Spark", "amountOfObjects": 4}]},
        {"name": "Missiles", "components": [{"type": "ObjectPool", "objectToPool": "Missile", "amountOfObjects": 4}]},
        {"name": "Blasts", "components": [{"type": "ObjectPool", "objectToPool": "Blast", "amountOfObjects": 2}]},
        {"name": "Bullets", "components": [{"type": "ObjectPool", "objectToPool": "Bullet", "amountOfObjects": 2}]}]},
      {"name": "Bike", "tag": "Player", "components": [
        {"type": "RigidBody", "mass": 300, "useGravity": false},
        {"type": "PlayerShooting", "shootingMainPoint": "Bike/Gun", "muzzleFlashWeapon1": "Bike/Gun",
         "thirdWeaponShootingPoints": ["Bike/Fan0", "Bike/Fan1", "Bike/Fan2"],
         "hitParticlesObjectPool": "Pools/Sparks", "impactEffectObjectPool": "Pools/Chips",
         "weaponSound": "Bike/GunSound", "weapon3Sound": "Bike/FanSound", "shootableMask": -6145},
        {"type": "MissileLauncher", "missileObjectPool": "Pools/Missiles", "explosionImpactObjectPool": "Pools/Blasts",
         "hitParticlesObjectPool": "Pools/Sparks", "missileLaunchSound": "Bike/LaunchSound",
         "missileSpawnPoints": ["Bike/Pod0", "Bike/Pod1", "Bike/Pod2", "Bike/Pod3"]})" +
              bikeExtra + R"(],
       "children": [
        {"name": "Body", "tag": "Motor", "layer": 11, "components": [{"type": "BoxCollider", "size": [0.5, 1, 2]}]},
        )" + muzzle("Gun", 0, 1, false) + ", " + muzzle("Fan0", -0.3f, 1, true) + ", " + muzzle("Fan1", 0, 1, true) +
              ", " + muzzle("Fan2", 0.3f, 1, true) + ", " + muzzle("Pod0", -0.4f, 0.2f, true) + ", " +
              muzzle("Pod1", 0.4f, 0.2f, true) + ", " + muzzle("Pod2", -0.4f, -0.2f, true) + ", " +
              muzzle("Pod3", 0.4f, -0.2f, true) + R"(,
        {"name": "GunSound", "components": [{"type": "AudioSource", "clip": "gunShot"}]},
        {"name": "FanSound", "components": [{"type": "AudioSource", "clip": "weapon3Shot"}]},
        {"name": "LaunchSound", "components": [{"type": "AudioSource", "clip": "missileLaunch"}]}]})" +
              (extraObjects.empty() ? "" : "," + extraObjects) + "]}");
    runtime().events().keepInMemory(true);
  }

  PlayerShooting& guns() { return component<PlayerShooting>("Bike"); }
  MissileLauncher& launcher() { return component<MissileLauncher>("Bike"); }
  ObjectPool& pool(const std::string& name) { return component<ObjectPool>("Pools/" + name); }
  // Damage a target has taken so far.
  int damageTo(const std::string& name) {
    auto& t = component<RangeTarget>(name);
    return t.maxHealth - t.health;
  }
  // Shown entries of a pool.
  int shownIn(const std::string& name) {
    int shown = 0;
    for (auto& entry : pool(name).pooledObjects) shown += entry->isShown();
    return shown;
  }
  // Frames (on the game clock) of the shots of one weapon.
  std::vector<long> shotFrames(int weapon) {
    std::vector<long> frames;
    for (const auto& e : runtime().events().recorded("combat.shot"))
      if (e["weapon"] == weapon) frames.push_back(std::lround(e["t"].get<double>() * 60.0));
    return frames;
  }
  // Frames (on the game clock) of the logged event.
  std::vector<long> framesOf(const std::string& event) {
    std::vector<long> frames;
    for (const auto& e : runtime().events().recorded(event))
      frames.push_back(std::lround(e["t"].get<double>() * 60.0));
    return frames;
  }
};

}  // namespace outrider::testing
