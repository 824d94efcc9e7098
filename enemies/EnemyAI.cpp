/*
 * Drives a chasing enemy by two flags: each frame it attacks, checks whether avoiding is finished,
 * or else heads for the player. The first frame finds its companions and projectile pool and draws
 * its own pace. DisableEnemyAI ends it all, and is also called here once the player's energy is
 * gone.
 */
#include "enemies/EnemyAI.h"

#include "enemies/AttackSounds.h"
#include "enemies/EnemyHealth.h"
#include "enemies/EnemyHealthCopy.h"
#include "enemies/EnemyMoves.h"
#include "platform/core/ComponentDefinition.h"
#include "platform/core/Runtime.h"

namespace outrider {

namespace {
const ComponentRegistration<EnemyAI> enemyAIRegistration("EnemyAI", [](ComponentDefinition<EnemyAI>& d) {
  d.field("rotationSpeed", &EnemyAI::rotationSpeed);
  d.field("attackTime", &EnemyAI::attackTime);
  d.field("minAttackTime", &EnemyAI::minAttackTime);
  d.field("maxAttackTime", &EnemyAI::maxAttackTime);
  d.field("avoidTime", &EnemyAI::avoidTime);
  d.field("minChaseSpeed", &EnemyAI::minChaseSpeed);
  d.field("maxChaseSpeed", &EnemyAI::maxChaseSpeed);
  d.field("minRunSpeed", &EnemyAI::minRunSpeed);
  d.field("maxRunSpeed", &EnemyAI::maxRunSpeed);
  d.field("chaseSpeed", &EnemyAI::chaseSpeed);
  d.field("runSpeed", &EnemyAI::runSpeed);
  d.field("projectileSpawnPoint", &EnemyAI::projectileSpawnPoint);
  d.field("gunTransform", &EnemyAI::gunTransform);
  d.field("enemyProjectileObjectPool", &EnemyAI::enemyProjectileObjectPool);
  d.field("ignoreDistance", &EnemyAI::ignoreDistance);
  d.field("minAvoidDistance", &EnemyAI::minAvoidDistance);
  d.field("maxAvoidDistance", &EnemyAI::maxAvoidDistance);
  describeRangedAttackTail(d);
  describeRangedAttackAim(d);
  d.field("attackTriggerCollider", &EnemyAI::attackTriggerCollider);
  d.field("normalCollider", &EnemyAI::normalCollider);
  d.field("outerCollider", &EnemyAI::outerCollider);
  d.field("attackSoundClipArrays", &EnemyAI::attackSoundClipArrays);
  d.operation("DisableEnemyAI", &EnemyAI::DisableEnemyAI);
  d.operation("SetAttacking", &EnemyAI::SetAttacking);
  d.operation("SetAggressiveMode", &EnemyAI::SetAggressiveMode);
  d.operation("PlayAttackSound", &EnemyAI::PlayAttackSound);
  d.operation("SetStateVariablesToFalse", &EnemyAI::SetStateVariablesToFalse);
});
}  // namespace

void EnemyAI::onFirstFrame() {
  findCompanions();
  SceneObject* pools = runtime().findByTag("ObjectPools");
  SceneObject* pool = pools ? pools->findChild("ObjectPoolEnemyProjectile1") : nullptr;
  // Stays null when the tagged object, its named child or the pool component is absent.
  enemyProjectileObjectPool = pool ? pool->find<ObjectPool>() : nullptr;

  attacking = false;
  // Each enemy gets its own pace; the order of the draws is fixed.
  Random& random = runtime().random();
  // The three draws overwrite whatever the scene set for these fields; only the minimum and
  // maximum values shape them.
  attackTime = random.range(minAttackTime, maxAttackTime);
  chaseSpeed = random.range(minChaseSpeed, maxChaseSpeed);
  runSpeed = random.range(minRunSpeed, maxRunSpeed);

  if (anim) anim->setBool("Attacking", false);
  if (navAgent) {
    // Must follow the draws, or the agent would start at the undrawn chase speed.
    navAgent->speed = chaseSpeed;
    navAgent->updateRotation = true;
  }
}

void EnemyAI::onFrame() {
  // Attacking wins if both flags are set. The destination is renewed on each chasing frame because
  // the player keeps moving.
  if (attacking)
    attackStep();
  else if (avoiding)
    avoidCompletionCheck();
  else if (navAgent && player)
    navAgent->setDestination(playerPosition());

  if (energyManager && energyManager->outOfEnergy) {
    if (anim) anim->setTrigger("PlayerOutOfEnergy");
    DisableEnemyAI();
  }
}

void EnemyAI::DisableEnemyAI() {
  // A second call does nothing, so the capsule is laid down and the agent stopped only once per
  // disabling.
  if (!enabled()) return;
  if (attackTriggerCollider) attackTriggerCollider->setEnabled(false);
  if (outerCollider) outerCollider->setEnabled(false);
  // Unlike the two colliders above, this one is not switched off here but passed on to be laid
  // down.
  layCapsuleDown(normalCollider.get(), {0.0f, 0.0f, -1.0f});
  // Sequences still running could otherwise act on an enemy that is already shut down.
  stopAllSequences();
  setEnabled(false);
  attacking = false;
  avoiding = false;
  if (navAgent) {
    navAgent->stop();
    navAgent->setEnabled(false);
  }
}

void EnemyAI::SetAggressiveMode() {
  constexpr float kFaster = 1.25f;
  // Raising the ranges as well as the drawn speeds covers both cases: called before the first
  // frame, the draws come from faster ranges; called later, the current speeds rise too. Calls add
  // up: a speed of 8 becomes 10, then 12.5.
  for (float* speed : {&minChaseSpeed, &maxChaseSpeed, &minRunSpeed, &maxRunSpeed, &chaseSpeed, &runSpeed})
    *speed *= kFaster;
}

void EnemyAI::PlayAttackSound(int arrayIndex) {
  playAttackSound(attackSoundClipArrays, arrayIndex, transform().position());
}

}  // namespace outrider
