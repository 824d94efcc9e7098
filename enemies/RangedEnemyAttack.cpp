/*
 * Runs the ranged attack as two flags, attacking and avoiding, with a counter for each.
 * SetAttacking opens the attack, attackStep decides on shots and may start the Avoid sequence, and
 * avoidCompletionCheck leads back to SetAttacking. findCompanions must come first, as the other
 * methods use the references it fills. Both step methods add the frame time, so each may run at
 * most once a frame.
 */
#include "enemies/RangedEnemyAttack.h"

#include <algorithm>
#include <cmath>

#include "enemies/EnemyHealth.h"
#include "enemies/EnemyHealthCopy.h"
#include "enemies/EnemyMoves.h"
#include "enemies/ProjectileEnemy.h"
#include "platform/core/Runtime.h"
#include "platform/physics/PhysicsWorld.h"

namespace outrider {

void RangedEnemyAttack::findCompanions() {
  navAgent = object().find<NavigationAgent>();
  anim = object().find<AnimationStateMachine>();
  enemyHealth = object().find<EnemyHealth>();
  enemyHealthCopy = object().find<EnemyHealthCopy>();
  player = runtime().findByTag("Player");
  SceneObject* controller = runtime().findByTag("GameController");
  energyManager = controller ? controller->find<EnergyManager>() : nullptr;
}

bool RangedEnemyAttack::isDefeated() const {
  // Either health component may carry the flag; a missing one counts as not defeated.
  return (enemyHealth && enemyHealth->isDefeated) || (enemyHealthCopy && enemyHealthCopy->isDefeated);
}

glm::vec3 RangedEnemyAttack::playerPosition() const {
  // Without a bike the enemy's own position stands in: the distance is 0, so the default give-up
  // test stays false and turnTowardsFlat leaves the rotation alone.
  return player ? player->transform().position() : transform().position();
}

void RangedEnemyAttack::SetAttacking() {
  if (isDefeated() || avoiding || attacking) return;
  attacking = true;
  if (navAgent) {
    navAgent->speed = 0.0f;
    navAgent->stop();
    // attackStep turns the body itself, and the agent's own steering would work against it.
    navAgent->updateRotation = false;
  }
}

bool RangedEnemyAttack::shouldGiveUpAttack() const {
  return glm::distance(playerPosition(), transform().position()) > ignoreDistance;
}

void RangedEnemyAttack::attackStep() {
  const float dt = runtime().time().deltaTime;
  if (shouldGiveUpAttack()) {
    giveUpAttack();
    return;
  }
  // A share of the remaining angle, so the turn slows as it closes: at 0.02 s and speed 5, a tenth
  // of it each frame.
  turnTowardsFlat(transform(), playerPosition(), dt * rotationSpeed);
  if (anim) anim->setBool("Attacking", true);

  attackCounter += dt;
  if (attackCounter < attackTime) return;
  attackCounter = 0.0f;
  // Drawn afresh after each decision, whether or not a shot follows, so the rhythm stays
  // irregular.
  attackTime = runtime().random().range(minAttackTime, maxAttackTime);
  const glm::vec3 aim = playerPosition() - (gunTransform ? gunTransform->transform().position() : transform().position());
  if (CanShoot(aim)) {
    if (anim) anim->setTrigger("Shoot");
    Shoot(aim);
    // Two times in three the enemy stays and keeps shooting.
    if (runtime().random().range(0, 3) != 0) return;
    avoidDestinationIsPlayer = false;
  } else {
    // Blocked: run towards the bike to see it again.
    avoidDestinationIsPlayer = true;
  }
  // The attack goes on during Avoid's wait, so minAttackTime (1.5) has to stay above
  // waitForSecondsAvoid (1.0); otherwise another decision could fall within the wait and start a
  // second sequence.
  startSequence(Avoid());
}

void RangedEnemyAttack::leaveAttack(float speed) {
  // A waiting Avoid looks at this flag when its wait ends.
  attacking = false;
  if (anim) anim->setBool("Attacking", false);
  if (navAgent) {
    navAgent->speed = speed;
    navAgent->updateRotation = true;
    navAgent->resume();
  }
  attackCounter = 0.0f;
  avoidCounter = 0.0f;
}

bool RangedEnemyAttack::CanShoot(const glm::vec3& direction) {
  const glm::vec3 from = gunTransform ? gunTransform->transform().position() : transform().position();
  // A zero vector has no direction to normalise. hitInfo keeps the previous ray's result in this
  // case.
  if (glm::dot(direction, direction) < 1e-12f) return false;
  // The ray's 50 m reach beyond the default ignoreDistance of 40 m, so a bike within attack range
  // is not missed for length. The default mask of -1 has every layer bit set.
  const auto hit = runtime().service<PhysicsWorld>().raycast(from, glm::normalize(direction), 50.0f,
                                                             static_cast<uint32_t>(canShootCheckObstacleMask), false);
  hitInfo = hit ? LineOfFireHit{true, hit->object, hit->point, hit->distance} : LineOfFireHit{};
  // The first thing met must be the bike; a ray that meets nothing also counts as no clear shot.
  return hitInfo.object && hitInfo.object->hasTag("Motor");
}

void RangedEnemyAttack::Shoot(glm::vec3 direction) {
  SceneObject* shot = enemyProjectileObjectPool ? enemyProjectileObjectPool->GetObject() : nullptr;
  if (shot) {
    if (projectileSpawnPoint) {
      const Transform& spawn = projectileSpawnPoint->transform();
      shot->transform().setPositionAndRotation(spawn.position(), spawn.rotation());
    }
    shot->setShown(true);
  }
  const ShotSlope slope = shotSlope();
  // Works on the unnormalised aim, so the limits are metres of height. With a climbLimit of 2,
  // say, an aim of (0, 3, 10) becomes (0, 2, 10) and flies flatter than the true line.
  if (std::abs(direction.y) < slope.levelBelow)
    direction.y = 0.0f;
  else
    direction.y = std::clamp(direction.y, -slope.climbLimit, slope.climbLimit);
  if (shot)
    if (auto* projectile = shot->find<ProjectileEnemy>()) projectile->Launch(glm::normalize(direction));
  // Called even when no pooled object was available.
  onShot();
}

Sequence RangedEnemyAttack::Avoid() {
  co_await scaledSeconds(waitForSecondsAvoid);
  // The attack was given up or the AI switched off meanwhile.
  if (!attacking) co_return;
  attacking = false;
  avoiding = true;
  attackCounter = 0.0f;
  avoidCounter = 0.0f;
  if (anim) {
    // A trigger not yet used up would otherwise play the shooting animation during the move.
    anim->resetTrigger("Shoot");
    anim->setBool("Avoiding", true);
  }
  // Read after the wait, so a blocked enemy runs to where the bike is now, not where it was at the
  // decision.
  glm::vec3 destination = playerPosition();
  if (!avoidDestinationIsPlayer) {
    const float radius = runtime().random().range(minAvoidDistance, maxAvoidDistance);
    destination = transform().position() + GetRandomPointAroundObject(runtime().random(), radius);
  }
  if (navAgent) {
    navAgent->speed = runSpeed;
    navAgent->setDestination(destination);
    navAgent->updateRotation = true;
    navAgent->resume();
  }
}

void RangedEnemyAttack::avoidCompletionCheck() {
  avoidCounter += runtime().time().deltaTime;
  // The time limit ends moves whose destination is never reached, and is the only end for an enemy
  // without an agent.
  const bool arrived = navAgent && navAgent->remainingDistance() < 0.2f;
  if (!arrived && avoidCounter < avoidTime) return;
  // Has to be cleared before SetAttacking, which refuses while avoiding is set.
  avoiding = false;
  if (anim) anim->setBool("Avoiding", false);
  if (navAgent) navAgent->speed = 0.0f;
  avoidCounter = 0.0f;
  // An avoid move always ends in the attack, whatever the distance.
  SetAttacking();
}

// Clears the flags only; the agent, the animation bools and the counters stay as they are.
void RangedEnemyAttack::SetStateVariablesToFalse() {
  attacking = false;
  avoiding = false;
}

}  // namespace outrider
