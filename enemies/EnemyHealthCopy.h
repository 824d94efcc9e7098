#pragma once
// The health of a ranged enemy that shows floating score points at its defeat.
// Next to EnemyHealth it wakes its AI into the attack when hit, keeps its bar
// hidden until some component shows it, lays the body down at the defeat and
// tells the level manager nothing: a level counts only the enemies built with
// EnemyHealth (the mission scripts leave these out of the level's count).
//
// It works with either ranged AI (EnemyAI or EnemyAICopy) through what they
// share, RangedEnemyAttack: attacking, avoiding, SetAttacking, and switching the
// component off with its sequences.

#include <cstdint>

#include "audio/SoundClipArray.h"
#include "combat/IDamageable.h"
#include "enemies/RangedEnemyAttack.h"
#include "levels/GameManagerStandardLevel.h"
#include "platform/animation/AnimationStateMachine.h"
#include "platform/core/Component.h"
#include "platform/physics/ShapeColliders.h"
#include "platform/render/ParticleEmitter.h"

namespace outrider {

class EnemyHealthCopy : public Component, public IDamageable {
 public:
  std::int32_t maxHealth = 100;
  std::int32_t currentHealthAmount = 0;  // set at the first frame
  Ref<SphereCollider> attackTriggerCollider;
  Ref<CapsuleCollider> normalCollider;
  Ref<CapsuleCollider> outerCollider;
  Ref<ParticleEmitter> defeatParticles;
  bool isDefeated = false;
  Ref<SceneObject> floatingScoreCanvas;  // a Text on itself or below shows "+" and the score
  Ref<SceneObject> healthBarCanvas;      // hidden from the first frame
  Ref<SceneObject> healthBarFill;        // its grandparent is hidden at the defeat
  Ref<SoundClipArray> defeatSoundClips;  // optional
  std::int32_t scoreValue = 250;
  Ref<AnimationStateMachine> anim;
  Ref<RangedEnemyAttack> enemyAI;
  Ref<GameManagerStandardLevel> gameManager;
  glm::vec3 floatingScoreVelocity{0.0f};

  void onCreate() override;
  void onFirstFrame() override;

  void TakeDamage(std::int32_t amount) override;
  void ActivateHealthBar();
  void DeactivateHealthBar();
  bool IsHealthBarActive() const;
  void DeactivateObject();

 private:
  Sequence FaceHealthBarToCamera();
  Sequence FloatScore();
  const Transform* cameraTransform() const;
  void defeat();
};

}  // namespace outrider
