#pragma once
// A ranged enemy: walks over the navigation mesh to the bike, stops and turns
// to it once woken by its attack trigger, shoots at random intervals while it
// can see the bike, and now and then runs to a new spot before attacking again.
//
//   chase --SetAttacking--> attack --(1 s after a decision)--> avoid --> attack
//   attack --bike beyond ignoreDistance--> chase;  any --DisableEnemyAI--> off

#include <vector>

#include "audio/SoundClipArray.h"
#include "combat/EnergyManager.h"
#include "combat/ObjectPool.h"
#include "enemies/IEnemyAI.h"
#include "platform/animation/AnimationStateMachine.h"
#include "platform/core/Component.h"
#include "platform/core/StructDefinition.h"
#include "platform/navigation/NavigationAgent.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/ShapeColliders.h"

namespace outrider {

class EnemyHealth;

// What the last line-of-fire ray met (shown in the state dump).
struct LineOfFireHit {
  bool hit = false;
  Ref<SceneObject> object;  // the collider's object
  glm::vec3 point{0.0f};
  float distance = 0.0f;

  static void describe(StructDefinition<LineOfFireHit>& d) {
    d.field("hit", &LineOfFireHit::hit);
    d.field("object", &LineOfFireHit::object);
    d.field("point", &LineOfFireHit::point);
    d.field("distance", &LineOfFireHit::distance);
  }
};

class EnemyAI : public Component, public IEnemyAI {
 public:
  float rotationSpeed = 5.0f;  // fraction of the remaining turn per second while attacking
  float attackTime = 1.5f;     // seconds to the next shot decision
  float minAttackTime = 1.5f, maxAttackTime = 3.0f;
  float avoidTime = 2.0f;  // longest avoid move, seconds
  float minChaseSpeed = 5.0f, maxChaseSpeed = 7.0f;
  float minRunSpeed = 7.0f, maxRunSpeed = 9.0f;
  float chaseSpeed = 3.0f;  // m/s, drawn at the first frame
  float runSpeed = 5.0f;    // m/s, drawn at the first frame
  Ref<SceneObject> projectileSpawnPoint;
  Ref<SceneObject> gunTransform;
  Ref<ObjectPool> enemyProjectileObjectPool;
  float ignoreDistance = 40.0f;  // m
  float minAvoidDistance = 2.0f, maxAvoidDistance = 5.0f;
  Ref<EnergyManager> energyManager;
  Ref<SceneObject> player;
  Ref<NavigationAgent> navAgent;
  Ref<AnimationStateMachine> anim;
  Ref<EnemyHealth> enemyHealth;
  bool attacking = false;
  float attackCounter = 0.0f;
  bool avoiding = false;
  float waitForSecondsAvoid = 1.0f;  // the avoid move's wait, seconds of scaled time
  float avoidCounter = 0.0f;
  LineOfFireHit hitInfo;
  bool avoidDestinationIsPlayer = false;
  int canShootCheckObstacleMask = -1;  // layers the line of fire can hit, as bits
  Ref<SphereCollider> attackTriggerCollider;
  Ref<CapsuleCollider> normalCollider;
  Ref<CapsuleCollider> outerCollider;
  std::vector<Ref<SoundClipArray>> attackSoundClipArrays;  // entry 0: shots; optional

  void onFirstFrame() override;
  void onFrame() override;

  void DisableEnemyAI() override;
  bool GetAttacking() override { return attacking; }
  void SetAttacking() override;
  void SetAggressiveMode() override;

  void PlayAttackSound(int arrayIndex);
  SceneObject* GetPlayer() const { return player.get(); }
  void SetStateVariablesToFalse();

 private:
  void attackStep();
  void avoidCompletionCheck();
  void giveUpAttack();
  bool CanShoot(const glm::vec3& direction);
  void Shoot(glm::vec3 direction);
  Sequence Avoid();
  glm::vec3 playerPosition() const;
};

}  // namespace outrider
