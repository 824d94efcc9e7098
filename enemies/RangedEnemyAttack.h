#pragma once
// What the two ranged enemies share: the attack (turn to the bike, decide to
// shoot at random intervals, fire pooled shots along a clear line of fire) and
// the avoid move that follows it now and then. The chasing `EnemyAI` and the
// patrolling `EnemyAICopy` differ only in where they walk between attacks, when
// they give an attack up and how steep a shot may be.
//
//   walk --SetAttacking--> attack --(1 s after a decision)--> avoid --> attack
//   attack --give-up test--> walk

#include "combat/EnergyManager.h"
#include "combat/ObjectPool.h"
#include "platform/animation/AnimationStateMachine.h"
#include "platform/core/Component.h"
#include "platform/core/StructDefinition.h"
#include "platform/navigation/NavigationAgent.h"

namespace outrider {

class EnemyHealth;
class EnemyHealthCopy;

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

// How steep a shot may be: level below `levelBelow` of height difference, else
// the vertical part is clamped to `climbLimit` before normalising.
struct ShotSlope {
  float levelBelow;
  float climbLimit;
};

class RangedEnemyAttack : public Component {
 public:
  float rotationSpeed = 5.0f;  // fraction of the remaining turn per second while attacking
  float attackTime = 1.5f;     // seconds to the next shot decision
  float minAttackTime = 1.5f, maxAttackTime = 3.0f;
  float avoidTime = 2.0f;  // longest avoid move, seconds
  float runSpeed = 5.0f;   // m/s of avoid moves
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
  // An enemy built with the floating-score health has its defeated flag there.
  Ref<EnemyHealthCopy> enemyHealthCopy;
  bool attacking = false;
  float attackCounter = 0.0f;
  bool avoiding = false;
  float waitForSecondsAvoid = 1.0f;  // the avoid move's wait, seconds of scaled time
  float avoidCounter = 0.0f;
  LineOfFireHit hitInfo;
  bool avoidDestinationIsPlayer = false;
  int canShootCheckObstacleMask = -1;  // layers the line of fire can hit, as bits

  // Refused while defeated, avoiding or already attacking.
  virtual void SetAttacking();
  SceneObject* GetPlayer() const { return player.get(); }
  void SetStateVariablesToFalse();
  bool isDefeated() const;

 protected:
  // Finds the agent, animations, health, bike and energy on the first frame.
  void findCompanions();
  // One frame of the attack: turn, count down to the next shot decision, or give up.
  void attackStep();
  void avoidCompletionCheck();
  // Back to walking at `speed`: the attack's counters and flags cleared.
  void leaveAttack(float speed);
  glm::vec3 playerPosition() const;

  virtual bool shouldGiveUpAttack() const;
  virtual void giveUpAttack() = 0;
  virtual ShotSlope shotSlope() const = 0;
  virtual void onShot() {}

 private:
  bool CanShoot(const glm::vec3& direction);
  void Shoot(glm::vec3 direction);
  Sequence Avoid();
};

// The fields both ranged enemies show under the same names, registered in one place.
template <class D>
void describeRangedAttackTail(D& d) {
  d.field("energyManager", &RangedEnemyAttack::energyManager);
  d.field("player", &RangedEnemyAttack::player);
  d.field("navAgent", &RangedEnemyAttack::navAgent);
  d.field("anim", &RangedEnemyAttack::anim);
  d.field("enemyHealth", &RangedEnemyAttack::enemyHealth);
  d.field("enemyHealthCopy", &RangedEnemyAttack::enemyHealthCopy);
  d.field("attacking", &RangedEnemyAttack::attacking);
  d.field("attackCounter", &RangedEnemyAttack::attackCounter);
  d.field("avoiding", &RangedEnemyAttack::avoiding);
  d.field("waitForSecondsAvoid", &RangedEnemyAttack::waitForSecondsAvoid);
  d.field("avoidCounter", &RangedEnemyAttack::avoidCounter);
}

template <class D>
void describeRangedAttackAim(D& d) {
  d.field("hitInfo", &RangedEnemyAttack::hitInfo);
  d.field("avoidDestinationIsPlayer", &RangedEnemyAttack::avoidDestinationIsPlayer);
  d.field("canShootCheckObstacleMask", &RangedEnemyAttack::canShootCheckObstacleMask);
}

}  // namespace outrider
