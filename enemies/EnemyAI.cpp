#include "enemies/EnemyAI.h"

#include <algorithm>
#include <cmath>

#include "enemies/AttackSounds.h"
#include "enemies/EnemyHealth.h"
#include "enemies/EnemyMoves.h"
#include "enemies/ProjectileEnemy.h"
#include "platform/core/ComponentDefinition.h"
#include "platform/core/Runtime.h"

namespace outrider {

namespace {
const ComponentRegistration<EnemyAI> registration("EnemyAI", [](ComponentDefinition<EnemyAI>& d) {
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
  d.field("energyManager", &EnemyAI::energyManager);
  d.field("player", &EnemyAI::player);
  d.field("navAgent", &EnemyAI::navAgent);
  d.field("anim", &EnemyAI::anim);
  d.field("enemyHealth", &EnemyAI::enemyHealth);
  d.field("attacking", &EnemyAI::attacking);
  d.field("attackCounter", &EnemyAI::attackCounter);
  d.field("avoiding", &EnemyAI::avoiding);
  d.field("waitForSecondsAvoid", &EnemyAI::waitForSecondsAvoid);
  d.field("avoidCounter", &EnemyAI::avoidCounter);
  d.field("hitInfo", &EnemyAI::hitInfo);
  d.field("avoidDestinationIsPlayer", &EnemyAI::avoidDestinationIsPlayer);
  d.field("canShootCheckObstacleMask", &EnemyAI::canShootCheckObstacleMask);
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
  navAgent = object().find<NavigationAgent>();
  anim = object().find<AnimationStateMachine>();
  enemyHealth = object().find<EnemyHealth>();
  player = runtime().findByTag("Player");
  SceneObject* controller = runtime().findByTag("GameController");
  energyManager = controller ? controller->find<EnergyManager>() : nullptr;
  SceneObject* pools = runtime().findByTag("ObjectPools");
  SceneObject* pool = pools ? pools->findChild("ObjectPoolEnemyProjectile1") : nullptr;
  enemyProjectileObjectPool = pool ? pool->find<ObjectPool>() : nullptr;

  attacking = false;
  // Each enemy gets its own pace; the order of the draws is fixed.
  Random& random = runtime().random();
  attackTime = random.range(minAttackTime, maxAttackTime);
  chaseSpeed = random.range(minChaseSpeed, maxChaseSpeed);
  runSpeed = random.range(minRunSpeed, maxRunSpeed);

  if (anim) anim->setBool("Attacking", false);
  if (navAgent) {
    navAgent->speed = chaseSpeed;
    navAgent->updateRotation = true;
  }
}

void EnemyAI::onFrame() {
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

glm::vec3 EnemyAI::playerPosition() const { return player ? player->transform().position() : transform().position(); }

void EnemyAI::SetAttacking() {
  if ((enemyHealth && enemyHealth->isDefeated) || avoiding || attacking) return;
  attacking = true;
  if (navAgent) {
    navAgent->speed = 0.0f;
    navAgent->stop();
    navAgent->updateRotation = false;
  }
}

void EnemyAI::attackStep() {
  const float dt = runtime().time().deltaTime;
  if (glm::distance(playerPosition(), transform().position()) > ignoreDistance) {
    giveUpAttack();
    return;
  }
  turnTowardsFlat(transform(), playerPosition(), dt * rotationSpeed);
  if (anim) anim->setBool("Attacking", true);

  attackCounter += dt;
  if (attackCounter < attackTime) return;
  attackCounter = 0.0f;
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
  startSequence(Avoid());
}

void EnemyAI::giveUpAttack() {
  attacking = false;
  if (anim) anim->setBool("Attacking", false);
  if (navAgent) {
    navAgent->speed = chaseSpeed;
    navAgent->updateRotation = true;
    navAgent->resume();
  }
  attackCounter = 0.0f;
  avoidCounter = 0.0f;
}

bool EnemyAI::CanShoot(const glm::vec3& direction) {
  const glm::vec3 from = gunTransform ? gunTransform->transform().position() : transform().position();
  if (glm::dot(direction, direction) < 1e-12f) return false;
  const auto hit = runtime().service<PhysicsWorld>().raycast(from, glm::normalize(direction), 50.0f,
                                                             static_cast<uint32_t>(canShootCheckObstacleMask), false);
  hitInfo = hit ? LineOfFireHit{true, hit->object, hit->point, hit->distance} : LineOfFireHit{};
  return hitInfo.object && hitInfo.object->hasTag("Motor");
}

void EnemyAI::Shoot(glm::vec3 direction) {
  SceneObject* shot = enemyProjectileObjectPool ? enemyProjectileObjectPool->GetObject() : nullptr;
  if (shot) {
    if (projectileSpawnPoint) {
      const Transform& spawn = projectileSpawnPoint->transform();
      shot->transform().setPositionAndRotation(spawn.position(), spawn.rotation());
    }
    shot->setShown(true);
  }
  // Level for small height differences, never steeper than 7 up or down.
  if (std::abs(direction.y) < 0.5f)
    direction.y = 0.0f;
  else
    direction.y = std::clamp(direction.y, -7.0f, 7.0f);
  if (shot)
    if (auto* projectile = shot->find<ProjectileEnemy>()) projectile->Launch(glm::normalize(direction));
  PlayAttackSound(0);
}

Sequence EnemyAI::Avoid() {
  co_await scaledSeconds(waitForSecondsAvoid);
  // The attack was given up or the AI switched off meanwhile.
  if (!attacking) co_return;
  attacking = false;
  avoiding = true;
  attackCounter = 0.0f;
  avoidCounter = 0.0f;
  if (anim) {
    anim->resetTrigger("Shoot");
    anim->setBool("Avoiding", true);
  }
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

void EnemyAI::avoidCompletionCheck() {
  avoidCounter += runtime().time().deltaTime;
  const bool arrived = navAgent && navAgent->remainingDistance() < 0.2f;
  if (!arrived && avoidCounter < avoidTime) return;
  avoiding = false;
  if (anim) anim->setBool("Avoiding", false);
  if (navAgent) navAgent->speed = 0.0f;
  avoidCounter = 0.0f;
  // An avoid move always ends in the attack, whatever the distance.
  SetAttacking();
}

void EnemyAI::DisableEnemyAI() {
  if (!enabled()) return;
  if (attackTriggerCollider) attackTriggerCollider->setEnabled(false);
  if (outerCollider) outerCollider->setEnabled(false);
  layCapsuleDown(normalCollider.get(), {0.0f, 0.0f, -1.0f});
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
  for (float* speed : {&minChaseSpeed, &maxChaseSpeed, &minRunSpeed, &maxRunSpeed, &chaseSpeed, &runSpeed})
    *speed *= kFaster;
}

void EnemyAI::PlayAttackSound(int arrayIndex) {
  playAttackSound(attackSoundClipArrays, arrayIndex, transform().position());
}

void EnemyAI::SetStateVariablesToFalse() {
  attacking = false;
  avoiding = false;
}

}  // namespace outrider
