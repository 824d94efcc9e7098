#pragma once
// A small arena with the game's own enemy templates and animations: a floor on
// the navigation mesh, the lab manager with the player's energy on
// "GameController", the level's Sounds, the enemy projectile pool, and a stand-in
// bike (a kinematic body tagged "Player" round a "Motor" box) that the test moves
// by hand. Enemies are added as template copies in scene data.

#include <cmath>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "audio/Sounds.h"
#include "combat/EnergyManager.h"
#include "combat/ObjectPool.h"
#include "enemies/EnemyAI.h"
#include "enemies/EnemyHealth.h"
#include "enemies/EnemyLabManager.h"
#include "enemies/EnemyMeleeAIBasic.h"
#include "platform/navigation/NavigationAgent.h"
#include "platform/physics/PhysicsWorld.h"
#include "support/SceneFixture.h"

namespace outrider::testing {

class EnemyFixture : public SceneFixture {
 protected:
  void SetUp() override {
    SceneFixture::SetUp();
    namespace fs = std::filesystem;
    const fs::path assets = fs::path(OUTRIDER_SOURCE_DIR) / "assets";
    fs::create_directories(root_ / "animations");
    for (const char* name : {"RangedEnemy", "PatrolEnemy", "MeleeEnemy", "MeleeEnemyAvoiding", "EnemyProjectile",
                             "EnemyObjectPools", "EnemySoundSource", "LightningStream", "DamageZone", "PushPlatform",
                             "SceneryTurret", "SceneryShip"})
      fs::copy_file(assets / "templates" / (std::string(name) + ".json"), root_ / "templates" / (std::string(name) + ".json"));
    for (const char* name : {"RangedEnemy", "MeleeEnemy", "HealthBar", "LightningStream", "DamageZone", "SceneryTurret",
                             "SceneryShip"})
      fs::copy_file(assets / "animations" / (std::string(name) + ".json"),
                    root_ / "animations" / (std::string(name) + ".json"));
    // The game's physics layers: sensors and shots apart.
    fs::copy_file(assets / "settings.json", root_ / "settings.json");
  }

  // `objects`: the enemies and anything else, as JSON text without the brackets.
  void loadArena(const std::string& objects, const glm::vec3& bikeAt = {0, 0, -20}) {
    loadScene(R"({"objects": [
      {"name": "Floor", "position": [0, -0.5, 0], "components": [
        {"type": "BoxCollider", "size": [120, 1, 120]}, {"type": "NavigationSurface", "size": [120, 1, 120]}]},
      {"name": "Camera", "tag": "MainCamera", "position": [0, 3, -30]},
      {"name": "GameController", "tag": "GameController", "components": [
        {"type": "EnemyLabManager", "numberOfEnemies": 5, "sounds": "Sounds"}, {"type": "EnergyManager"}]},
      {"name": "Sounds", "components": [{"type": "Sounds", "damageSound": "Sounds/Damage",
         "enemyDefeatSoundObjectPool": "Sounds/DefeatPool", "enemyAttackSoundObjectPool": "Sounds/AttackPool"}],
       "children": [
         {"name": "Damage", "components": [{"type": "AudioSource", "clip": "damageHit1"}]},
         {"name": "DefeatPool", "components": [{"type": "SoundObjectPool", "objectToPool": "EnemySoundSource"}]},
         {"name": "AttackPool", "components": [{"type": "SoundObjectPool", "objectToPool": "EnemySoundSource"}]}]},
      {"template": "EnemyObjectPools", "name": "ObjectPools"},
      {"name": "Bike", "tag": "Player", "position": )" +
              vec(bikeAt) + R"(, "components": [{"type": "RigidBody", "isKinematic": true, "useGravity": false}],
       "children": [{"name": "Body", "tag": "Motor",
                     "components": [{"type": "BoxCollider", "size": [0.8, 1.2, 2]}]}]})" +
              (objects.empty() ? "" : "," + objects) + "]}");
  }

  static std::string vec(const glm::vec3& v) {
    return "[" + std::to_string(v.x) + ", " + std::to_string(v.y) + ", " + std::to_string(v.z) + "]";
  }
  // A template copy in scene data, with optional field overrides ({"EnemyAI": {...}}).
  static std::string enemy(const std::string& templateName, const glm::vec3& at, const std::string& overrides = "{}",
                           const std::string& name = "") {
    return R"({"template": ")" + templateName + R"(", "name": ")" + (name.empty() ? templateName : name) +
           R"(", "position": )" + vec(at) + R"(, "override": )" + overrides + "}";
  }

  // The farthest point straight along +z that is within `metres` of `from` as
  // the game measures it (squared distances), so "exactly at" tests hold.
  static glm::vec3 pointAtDistance(const glm::vec3& from, float metres) {
    auto within = [&](const glm::vec3& at) {
      const glm::vec3 d = at - from;
      return glm::dot(d, d) <= metres * metres;
    };
    glm::vec3 at = from + glm::vec3(0, 0, metres);
    while (!within(at)) at.z = std::nextafter(at.z, -1e9f);
    for (;;) {
      glm::vec3 next = at;
      next.z = std::nextafter(at.z, 1e9f);
      if (!within(next)) return at;
      at = next;
    }
  }

  void seconds(float s) { frames(static_cast<int>(s * 60.0f + 0.5f)); }
  // Frames until the condition holds; false after `limit` seconds.
  template <class Condition>
  bool until(Condition condition, float limit) {
    for (int i = 0; i < static_cast<int>(limit * 60.0f); ++i) {
      if (condition()) return true;
      frames(1);
    }
    return condition();
  }

  SceneObject& bike() { return *runtime().findByName("Bike"); }
  void putBike(const glm::vec3& at) { bike().transform().setPosition(at); }
  EnergyManager& energy() { return component<EnergyManager>("GameController"); }
  EnemyLabManager& manager() { return component<EnemyLabManager>("GameController"); }
  ObjectPool& shotPool() { return component<ObjectPool>("ObjectPools/ObjectPoolEnemyProjectile1"); }
  // One frame; the shots it launched.
  std::vector<SceneObject*> frameWithShots() {
    std::map<SceneObject*, bool> before;
    for (const auto& shot : shotPool().pooledObjects) before[shot.get()] = shot->isShown();
    frames(1);
    std::vector<SceneObject*> launched;
    for (const auto& shot : shotPool().pooledObjects)
      if (shot->isShown() && !before[shot.get()]) launched.push_back(shot.get());
    return launched;
  }
  int shotsInFlight() {
    int count = 0;
    for (const auto& shot : shotPool().pooledObjects)
      if (shot && shot->isShown()) ++count;
    return count;
  }
};

}  // namespace outrider::testing
