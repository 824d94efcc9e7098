#pragma once
// A level with energy and no enemies: the test manager and EnergyManager on
// "GameController", a bar with its frame animation, the level's Sounds, and a
// bike root that carries the invincibility glow and the ring of hit effects.

#include <string>

#include "TestGameManager.h"
#include "combat/EnergyManager.h"
#include "platform/audio/AudioSource.h"
#include "support/SceneFixture.h"

namespace outrider::testing {

class EnergyFixture : public SceneFixture {
 protected:
  // `extraObjects`: more scene objects, as JSON text without the brackets.
  void loadLevel(const std::string& extraObjects = "") {
    std::filesystem::create_directories(root_ / "animations");
    write(root_ / "animations" / "Bar.json", R"({"clips": [{"name": "Flash", "length": 0.3}],
      "layers": [{"states": [{"name": "Idle"}, {"name": "EnergyBarShowFrame", "clip": "Flash"}]}]})");
    writeTemplate("HitSpark", R"({"name": "HitSpark", "components": [{"type": "ParticleEmitter",
      "playOnCreate": false, "looping": false, "duration": 0.2}]})");
    loadScene(R"({"objects": [
      {"name": "Manager", "tag": "GameController", "components": [
        {"type": "TestGameManager", "sounds": "Manager"},
        {"type": "EnergyManager", "energyBarFill": "Hud/Bar/Fill"},
        {"type": "Sounds", "damageSound": "Manager/Damage", "energyPickUpSound": "Manager/PickUp"}],
       "children": [{"name": "Damage", "components": [{"type": "AudioSource", "clip": "damageHit1"}]},
                    {"name": "PickUp", "components": [{"type": "AudioSource", "clip": "energyPickUp"}]}]},
      {"name": "Hud", "children": [{"name": "Bar", "components": [{"type": "AnimationStateMachine", "animations": "Bar"}],
                                    "children": [{"name": "Fill"}]}]},
      {"name": "Bike", "tag": "Player", "children": [
        {"name": "InvincibilityHitParticles", "components": [{"type": "ParticleEmitter"}]},
        {"name": "HitParticlesPlayer", "components": [{"type": "PlayerHitParticles", "hitParticle": "HitSpark"}]}]})" +
              (extraObjects.empty() ? "" : "," + extraObjects) + "]}");
    frames(1);
  }
  EnergyManager& energy() { return component<EnergyManager>("Manager"); }
  TestGameManager& manager() { return component<TestGameManager>("Manager"); }
  float barScale() { return runtime().findByPath("Hud/Bar/Fill")->transform().localScale().x; }
  SceneObject& shield() { return *runtime().findByName("Bike")->findChild("InvincibilityHitParticles"); }
  bool damageSoundPlaying() { return component<AudioSource>("Manager/Damage").isPlaying(); }
  void seconds(float s) { frames(static_cast<int>(s * 60.0f + 0.5f)); }
};

}  // namespace outrider::testing
