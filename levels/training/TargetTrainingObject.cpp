/*
 * Drives one practice target from its first frame to its removal. A sequence alternates waiting
 * and walking, using the speed drawn at the start, while damage arrives separately through
 * TakeDamage. When health runs out, the sequence and the agent are stopped, physics takes over the
 * body, and the manager is told before the object is hidden.
 */
#include "levels/training/TargetTrainingObject.h"

#include <cmath>

#include "audio/Sounds.h"
#include "enemies/EnemyMoves.h"
#include "levels/ScoreTrigger.h"
#include "levels/training/GameManagerTrainingArea.h"
#include "platform/core/ComponentDefinition.h"
#include "platform/navigation/NavigationAgent.h"
#include "platform/physics/RigidBody.h"

namespace outrider {

namespace {
using Target = TargetTrainingObject;
const ComponentRegistration<Target> targetTrainingObjectRegistration("TargetTrainingObject", [](ComponentDefinition<Target>& d) {
  d.field("maxHealth", &Target::maxHealth);
  d.field("minDistanceToMove", &Target::minDistanceToMove);
  d.field("maxDistanceToMove", &Target::maxDistanceToMove);
  d.field("minTimeToWait", &Target::minTimeToWait);
  d.field("maxTimeToWait", &Target::maxTimeToWait);
  d.field("minMoveSpeed", &Target::minMoveSpeed);
  d.field("maxMoveSpeed", &Target::maxMoveSpeed);
  d.field("defeatParticles", &Target::defeatParticles);
  d.field("defeatSoundClips", &Target::defeatSoundClips);
  d.field("navAgent", &Target::navAgent);
  d.field("waitForSecondsWhileLoop", &Target::waitForSecondsWhileLoop);
  d.field("rb", &Target::rb);
  d.field("gameManager", &Target::gameManager);
  d.field("isDefeated", &Target::isDefeated);
  d.field("moveSpeed", &Target::moveSpeed);
  d.field("currentHealthAmount", &Target::currentHealthAmount);
  d.operation("TakeDamage", &Target::TakeDamage);
  d.operation("DeactivateObject", &Target::DeactivateObject);
});

constexpr float kArrived = 0.5f;  // m of path left counts as there

// A point on the unit sphere, uniform over its surface.
glm::vec3 onUnitSphere(Random& random) {
  // Equal steps of height cover equal areas of a sphere, so an even draw of z gives no crowding at
  // the poles. With z at 0.6 the ring's radius is 0.8; the max keeps rounding from putting a
  // negative number under the root.
  const float z = random.range(-1.0f, 1.0f);
  const float angle = random.range(0.0f, 6.2831855f);
  const float ring = std::sqrt(std::max(0.0f, 1.0f - z * z));
  return {ring * std::cos(angle), ring * std::sin(angle), z};
}
}  // namespace

void Target::onFirstFrame() {
  navAgent = object().find<NavigationAgent>();
  rb = object().find<RigidBody>();
  gameManager = findLevelManager<GameManagerTrainingArea>(runtime());
  moveSpeed = runtime().random().range(minMoveSpeed, maxMoveSpeed);
  if (navAgent) navAgent->speed = moveSpeed;
  isDefeated = false;
  currentHealthAmount = maxHealth;
  // Started last, because the walk uses the agent and speed set above.
  startSequence(Movement());
}

glm::vec3 Target::nextStop() {
  Random& random = runtime().random();
  // Measured from where the target stands now, not from where it began, so it can drift far over
  // several walks.
  return transform().position() +
         GetRandomPointAroundObject(random, random.range(minDistanceToMove, maxDistanceToMove));
}

Sequence Target::Movement() {
  co_await scaledSeconds(runtime().random().range(minTimeToWait, maxTimeToWait));
  if (navAgent) navAgent->setDestination(nextStop());
  // Leaves the agent a frame to take up the new destination before the path left is read.
  co_await nextFrame();
  while (!isDefeated) {
    if (navAgent && navAgent->remainingDistance() < kArrived) {
      navAgent->speed = 0.0f;
      navAgent->stop();
      co_await scaledSeconds(runtime().random().range(minTimeToWait, maxTimeToWait));
      SetDestinationAndMove();
      co_await nextFrame();
    }
    // Outside the branch on purpose: a target without an agent has no other pause in this loop and
    // would never give the frame back.
    co_await scaledSeconds(waitForSecondsWhileLoop);
  }
}

void Target::SetDestinationAndMove() {
  if (!navAgent) return;
  // The stop set the speed to zero, so the drawn one is restored before walking on.
  navAgent->speed = moveSpeed;
  navAgent->setDestination(nextStop());
  navAgent->resume();
}

void Target::TakeDamage(std::int32_t amount) {
  if (isDefeated) return;
  currentHealthAmount -= amount;
  // With 50 health, hits of 20 leave 30, then 10, then -10, and the third one defeats it.
  if (currentHealthAmount <= 0) Defeated();
}

void Target::Defeated() {
  isDefeated = true;
  // Disabled at once, so a second hit in the same step does not count it again.
  if (!enabled()) return;
  stopAllSequences();
  setEnabled(false);
  // The agent lets go before the body is freed, so the two do not both move the object.
  if (navAgent) {
    navAgent->stop();
    navAgent->setEnabled(false);
  }
  Random& random = runtime().random();
  if (rb) {
    // A kinematic body ignores forces, so this must come before the blast.
    rb->isKinematic = false;
    const float strength = random.range(1250.0f, 2500.0f);
    // The blast starts 1 m from the body on a random side, well inside its 3.5 m radius, so the
    // direction of flight varies.
    rb->addExplosionForce(strength, rb->transform().position() + onUnitSphere(random), 3.5f);
  }
  if (defeatParticles) defeatParticles->play();
  if (gameManager) gameManager->RegisterEnemyDefeat();
  // Drops any overshoot, such as -10, back to zero.
  currentHealthAmount = 0;
  // Found by its registered name; the delay leaves the flight in view.
  callLater("DeactivateObject", 3.5f);
  if (defeatSoundClips && Sounds::Instance)
    Sounds::Instance->PlayEnemyDefeatSound(transform().position(), *defeatSoundClips);
}

void Target::DeactivateObject() { object().setShown(false); }

}  // namespace outrider
