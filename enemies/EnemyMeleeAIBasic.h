#pragma once
// A melee enemy: walks over the navigation mesh to the bike, stops within
// striking distance, turns to it and plays strikes picked at random; walks on
// once the bike is a metre further off and the strike under way has finished.
// The Avoiding type side-steps now and then while it walks. The strikes do no
// damage here: the MeleeDamageTrigger the swing carries does.

#include <string>
#include <vector>

#include "audio/SoundClipArray.h"
#include "combat/EnergyManager.h"
#include "enemies/EnemyType.h"
#include "enemies/IEnemyAI.h"
#include "enemies/State.h"
#include "platform/animation/AnimationStateMachine.h"
#include "platform/core/Component.h"
#include "platform/navigation/NavigationAgent.h"
#include "platform/physics/ShapeColliders.h"

namespace outrider {

class EnemyMeleeAIBasic : public Component, public IEnemyAI {
 public:
  float minWalkSpeed = 2.5f, maxWalkSpeed = 5.0f;  // m/s
  float attackDistance = 2.0f;                     // m; strikes stop beyond this + 1
  float minAttackTime = 2.0f, maxAttackTime = 4.0f;
  State enemyState = State::Chase;
  Ref<SceneObject> player;
  Ref<NavigationAgent> navAgent;
  Ref<AnimationStateMachine> anim;
  Ref<EnergyManager> energyManager;
  float walkSpeed = 3.0f;
  float attackTime = 1.5f;
  float attackCounter = 0.0f;
  Ref<CapsuleCollider> normalCollider;
  EnemyType enemyType = EnemyType::Basic;
  float minAvoidDistance = 3.0f, maxAvoidDistance = 5.0f;
  float avoidTime = 2.0f;
  float minAvoidCheckTime = 5.0f, maxAvoidCheckTime = 10.0f;
  int avoidFrequencyRank = 1;  // chance of a side-step per decision, in fifths (1 to 4)
  std::vector<std::string> attacks;  // strike triggers of the state machine
  float avoidCheckTime = 5.0f;
  float avoidCheckCounter = 0.0f;
  float avoidCounter = 0.0f;
  std::vector<Ref<SoundClipArray>> attackSoundClipArrays;  // optional

  void onFirstFrame() override;
  void onFrame() override;

  void DisableEnemyAI() override;
  // The melee enemy strikes by distance alone.
  bool GetAttacking() override { return false; }
  void SetAttacking() override {}
  void SetAggressiveMode() override;

  void PlayAttackSound(int arrayIndex);

 private:
  void chaseStep();
  void sideStepDecision();
  void Avoid();
  glm::vec3 GetRandomPointInFrontOfObject(const Transform& myTransform, float distance);
  void sideStepCheck();
  void attackStep();
  void backToChase();
  bool playerWithin(float distance) const;
  bool playerOutOfEnergy() const { return energyManager && energyManager->outOfEnergy; }
};

}  // namespace outrider
