#pragma once
// An enemy's health: takes the player's hits, shows what is left on a bar that
// floats over the enemy facing the camera, makes the AI aggressive once the
// health is low, and carries out the defeat (animation, particles, sound, AI
// off, the level manager told once) before the enemy leaves 3 seconds later.

#include <cstdint>

#include "audio/SoundClipArray.h"
#include "combat/IDamageable.h"
#include "enemies/IEnemyAI.h"
#include "levels/IGameManager.h"
#include "platform/animation/AnimationStateMachine.h"
#include "platform/core/Component.h"
#include "platform/render/ParticleEmitter.h"

namespace outrider {

class EnemyHealth : public Component, public IDamageable {
 public:
  std::int32_t maxHealth = 100;
  std::int32_t currentHealthAmount = 0;  // set at the first frame
  Ref<ParticleEmitter> defeatParticles;
  Ref<ParticleEmitter> aggressiveParticles;  // optional
  float aggressiveModeThreshold = 30.0f;     // percent of maxHealth, inclusive
  bool isDefeated = false;
  Ref<SceneObject> healthBarCanvas;
  Ref<SceneObject> healthBarFill;  // its grandparent is hidden at the defeat
  Ref<SoundClipArray> defeatSoundClips;  // optional
  Ref<AnimationStateMachine> anim;
  Ref<IEnemyAI> enemyAI;
  Ref<IGameManager> gameManager;
  bool aggressiveModeEnabled = false;

  void onCreate() override;
  void onFirstFrame() override;

  void TakeDamage(std::int32_t amount) override;
  void DeactivateObject();

 private:
  Sequence FaceHealthBarToCamera();
  void checkAggressiveMode();
  void defeat();
};

}  // namespace outrider
