/*
 * Drives a close-combat enemy as a machine of three states. Chase follows the player and leads to
 * Attack within reach or, for the avoiding type, now and then to a side step in Avoid; both lead
 * back to Chase, and Avoid can also go straight to Attack. The enemy's rotation changes hands with
 * the state: the agent turns it while it moves, attackStep while it strikes, so each change into
 * or out of Attack must also switch updateRotation. When the player's energy runs out, the whole
 * component shuts down.
 */
#include "enemies/EnemyMeleeAIBasic.h"

#include "enemies/AttackSounds.h"
#include "enemies/EnemyMoves.h"
#include "platform/core/ComponentDefinition.h"
#include "platform/core/Runtime.h"

namespace outrider {

namespace {
const ComponentRegistration<EnemyMeleeAIBasic> enemyMeleeAIBasicRegistration(
    "EnemyMeleeAIBasic", [](ComponentDefinition<EnemyMeleeAIBasic>& d) {
      d.field("minWalkSpeed", &EnemyMeleeAIBasic::minWalkSpeed);
      d.field("maxWalkSpeed", &EnemyMeleeAIBasic::maxWalkSpeed);
      d.field("attackDistance", &EnemyMeleeAIBasic::attackDistance);
      d.field("minAttackTime", &EnemyMeleeAIBasic::minAttackTime);
      d.field("maxAttackTime", &EnemyMeleeAIBasic::maxAttackTime);
      d.field("enemyState", &EnemyMeleeAIBasic::enemyState);
      d.field("player", &EnemyMeleeAIBasic::player);
      d.field("navAgent", &EnemyMeleeAIBasic::navAgent);
      d.field("anim", &EnemyMeleeAIBasic::anim);
      d.field("energyManager", &EnemyMeleeAIBasic::energyManager);
      d.field("walkSpeed", &EnemyMeleeAIBasic::walkSpeed);
      d.field("attackTime", &EnemyMeleeAIBasic::attackTime);
      d.field("attackCounter", &EnemyMeleeAIBasic::attackCounter);
      d.field("normalCollider", &EnemyMeleeAIBasic::normalCollider);
      d.field("enemyType", &EnemyMeleeAIBasic::enemyType);
      d.field("minAvoidDistance", &EnemyMeleeAIBasic::minAvoidDistance);
      d.field("maxAvoidDistance", &EnemyMeleeAIBasic::maxAvoidDistance);
      d.field("avoidTime", &EnemyMeleeAIBasic::avoidTime);
      d.field("minAvoidCheckTime", &EnemyMeleeAIBasic::minAvoidCheckTime);
      d.field("maxAvoidCheckTime", &EnemyMeleeAIBasic::maxAvoidCheckTime);
      d.field("avoidFrequencyRank", &EnemyMeleeAIBasic::avoidFrequencyRank);
      d.field("attacks", &EnemyMeleeAIBasic::attacks);
      d.field("avoidCheckTime", &EnemyMeleeAIBasic::avoidCheckTime);
      d.field("avoidCheckCounter", &EnemyMeleeAIBasic::avoidCheckCounter);
      d.field("avoidCounter", &EnemyMeleeAIBasic::avoidCounter);
      d.field("attackSoundClipArrays", &EnemyMeleeAIBasic::attackSoundClipArrays);
      d.operation("DisableEnemyAI", &EnemyMeleeAIBasic::DisableEnemyAI);
      d.operation("SetAggressiveMode", &EnemyMeleeAIBasic::SetAggressiveMode);
      d.operation("PlayAttackSound", &EnemyMeleeAIBasic::PlayAttackSound);
    });
}  // namespace

void EnemyMeleeAIBasic::onFirstFrame() {
  navAgent = object().find<NavigationAgent>();
  anim = object().findBelow<AnimationStateMachine>(true);
  player = runtime().findByTag("Player");
  SceneObject* controller = runtime().findByTag("GameController");
  energyManager = controller ? controller->find<EnergyManager>() : nullptr;

  Random& random = runtime().random();
  walkSpeed = random.range(minWalkSpeed, maxWalkSpeed);
  if (navAgent) navAgent->speed = walkSpeed;
  enemyState = State::Chase;
  // A full counter: the first strike comes on the first attack frame.
  attackTime = random.range(minAttackTime, maxAttackTime);
  attackCounter = attackTime;
  avoidCheckTime = random.range(minAvoidCheckTime, maxAvoidCheckTime);
}

// One state step runs per frame, and a state set during it takes effect in the next frame. The
// energy test follows the step; disabling the component there keeps the animation trigger from
// being set again each frame.
void EnemyMeleeAIBasic::onFrame() {
  switch (enemyState) {
    case State::Avoid:
      sideStepCheck();
      break;
    case State::Attack:
      attackStep();
      break;
    case State::Chase:
      chaseStep();
      break;
  }
  if (playerOutOfEnergy()) {
    if (anim) anim->setTrigger("PlayerOutOfEnergy");
    DisableEnemyAI();
  }
}

// Compares squares and so needs no root: an offset of (0, 0, 2.5) against a distance of 3 gives
// 6.25 <= 9, which is within. Height counts too, and a missing player is never within.
bool EnemyMeleeAIBasic::playerWithin(float distance) const {
  if (!player) return false;
  const glm::vec3 between = player->transform().position() - transform().position();
  return glm::dot(between, between) <= distance * distance;
}

void EnemyMeleeAIBasic::chaseStep() {
  // Renewed each frame because the player keeps moving.
  if (navAgent && player) navAgent->setDestination(player->transform().position());
  if (anim) anim->setBool("Walking", true);
  // Every frame, so a changed walkSpeed takes effect at once.
  if (navAgent) navAgent->speed = walkSpeed;
  if (playerWithin(attackDistance)) {
    enemyState = State::Attack;
    // From here attackStep turns the enemy itself; with the agent still steering the rotation, the
    // two would work against each other.
    if (navAgent) navAgent->updateRotation = false;
  } else if (enemyType == EnemyType::Avoiding) {
    sideStepDecision();
  }
}

// Lets avoidCheckTime pass, then throws the dice once and draws a new waiting time whatever the
// result. The draw gives 0 to 4, so a rank of 2 succeeds on 0 and 1, two times in five; rank 0
// never side-steps and rank 5 does at each check.
void EnemyMeleeAIBasic::sideStepDecision() {
  avoidCheckCounter += runtime().time().deltaTime;
  if (avoidCheckCounter < avoidCheckTime) return;
  avoidCheckCounter = 0.0f;
  avoidCheckTime = runtime().random().range(minAvoidCheckTime, maxAvoidCheckTime);
  if (runtime().random().range(0, 5) < avoidFrequencyRank) Avoid();
}

// Gives the destination once and leaves it, unlike the chase. avoidCounter is not reset here
// because both ways out of sideStepCheck leave it at 0.
void EnemyMeleeAIBasic::Avoid() {
  enemyState = State::Avoid;
  const float reach = runtime().random().range(minAvoidDistance, maxAvoidDistance);
  const glm::vec3 point = GetRandomPointInFrontOfObject(transform(), reach);
  if (navAgent) navAgent->setDestination(point);
}

// Picks a point on the line from straight ahead to straight aside, left or right with equal
// chance. For an unscaled, unturned enemy at the origin, distance 4, the right side and a lean of
// 0.25, (0,0,4) and (4,0,0) give (1,0,3). As the lean stays below one half, the step goes more
// forward than sideways.
glm::vec3 EnemyMeleeAIBasic::GetRandomPointInFrontOfObject(const Transform& myTransform, float distance) {
  const glm::vec3 ahead = myTransform.pointToWorld(glm::vec3(0, 0, 1) * distance);
  const glm::vec3 side = runtime().random().range(0, 2) == 1 ? glm::vec3(1, 0, 0) : glm::vec3(-1, 0, 0);
  const glm::vec3 aside = myTransform.pointToWorld(side * distance);
  const float lean = runtime().random().range(0.2f, 0.45f);
  return ahead + (aside - ahead) * lean;
}

// Reach is tested first, so an enemy that arrives beside the player strikes instead of chasing
// again. The time limit ends a side step whose point cannot be reached. Both exits clear the two
// counters, so the next check waits its full time.
void EnemyMeleeAIBasic::sideStepCheck() {
  avoidCounter += runtime().time().deltaTime;
  if (playerWithin(attackDistance)) {
    avoidCheckCounter = 0.0f;
    avoidCounter = 0.0f;
    enemyState = State::Attack;
    if (navAgent) navAgent->updateRotation = false;
  } else if ((navAgent && navAgent->remainingDistance() < 0.5f) || avoidCounter >= avoidTime ||
             playerOutOfEnergy()) {
    avoidCheckCounter = 0.0f;
    avoidCounter = 0.0f;
    enemyState = State::Chase;
  }
}

void EnemyMeleeAIBasic::attackStep() {
  if (navAgent) {
    // Clearing the velocity as well as stopping halts the enemy on the spot instead of letting it
    // coast on.
    navAgent->setVelocity(glm::vec3(0.0f));
    navAgent->stop();
  }
  if (anim) anim->setBool("Walking", false);
  const float dt = runtime().time().deltaTime;
  // Scaled by the frame time, so the turn does not depend on the frame rate.
  if (player) turnTowardsFlat(transform(), player->transform().position(), dt * 5.0f);

  attackCounter += dt;
  // With no attacks listed the enemy still faces the player but triggers no strike; the test also
  // keeps the draw below from indexing an empty list.
  if (attackCounter >= attackTime && !attacks.empty()) {
    attackCounter = 0.0f;
    attackTime = runtime().random().range(minAttackTime, maxAttackTime);
    // The upper bound is excluded, so three attacks give 0, 1 or 2.
    const int strike = runtime().random().range(0, static_cast<int>(attacks.size()));
    if (anim) anim->setTrigger(attacks[static_cast<size_t>(strike)]);
  }

  // One metre of hysteresis: striking starts at attackDistance, stops beyond it + 1.
  if (playerWithin(attackDistance + 1.0f) && !playerOutOfEnergy()) return;
  // The strike under way finishes first.
  if (anim && (anim->currentStateHasTag("Attack", 0) || anim->isInTransition(0))) return;
  // Reached once the player is too far away or out of energy and no strike or blend is still
  // playing.
  backToChase();
}

void EnemyMeleeAIBasic::backToChase() {
  if (anim) {
    // A trigger that the state machine has not consumed yet would otherwise start a strike in the
    // middle of the chase.
    for (const std::string& strike : attacks) anim->resetTrigger(strike);
    anim->setBool("Walking", true);
  }
  if (navAgent) {
    // Takes back what the attack changed on the agent: its rotation was off and it was stopped, so
    // without these calls the enemy would stand still in Chase.
    navAgent->updateRotation = true;
    navAgent->resume();
    navAgent->speed = walkSpeed;
  }
  enemyState = State::Chase;
  avoidCheckCounter = 0.0f;
  // The next attack again starts with an immediate strike.
  attackCounter = attackTime;
}

// Can be called twice, first when the player's energy runs out and later at the enemy's defeat.
// The test makes the second call do nothing, so the capsule is laid down once.
void EnemyMeleeAIBasic::DisableEnemyAI() {
  if (!enabled()) return;
  layCapsuleDown(normalCollider.get(), {0.0f, -0.5f, -1.0f});
  stopAllSequences();
  setEnabled(false);
  // The agent stays on; the health component switches it off with the enemy.
  if (navAgent) navAgent->stop();
}

// Speeds go up by a quarter and waiting times shrink by the same factor, so 2 s between strikes
// become 1.6 s. The limits change too, so that later draws keep the new pace. Each further call
// would multiply again; EnemyHealth calls it once per enemy.
void EnemyMeleeAIBasic::SetAggressiveMode() {
  constexpr float kFaster = 1.25f;
  // Reaches the agent through chaseStep or backToChase, which copy walkSpeed to it.
  walkSpeed *= kFaster;
  minWalkSpeed *= kFaster;
  maxWalkSpeed *= kFaster;
  attackTime /= kFaster;
  minAttackTime /= kFaster;
  maxAttackTime /= kFaster;
}

void EnemyMeleeAIBasic::PlayAttackSound(int arrayIndex) {
  playAttackSound(attackSoundClipArrays, arrayIndex, transform().position());
}

}  // namespace outrider
