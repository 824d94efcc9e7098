/*
 * Takes hits for a ranged enemy, wakes its AI with them and, at the defeat, shuts the enemy down
 * part by part while its score floats up. The health bar starts hidden and is shown or hidden
 * through its own two operations, independently of the hits. Two sequences run from here: one
 * turns the bar to the camera until isDefeated is set, the other starts at the defeat and moves
 * the score. The object itself is hidden last, by the delayed call that finishDefeat sets up.
 */
#include "enemies/EnemyHealthCopy.h"

#include <string>

#include "enemies/EnemyDefeat.h"
#include "enemies/EnemyMoves.h"
#include "platform/core/ComponentDefinition.h"
#include "platform/core/Runtime.h"
#include "platform/math/Smoothing.h"
#include "platform/navigation/NavigationAgent.h"
#include "platform/ui/Text.h"

namespace outrider {

namespace {
const ComponentRegistration<EnemyHealthCopy> enemyHealthCopyRegistration(
    "EnemyHealthCopy", [](ComponentDefinition<EnemyHealthCopy>& d) {
      d.field("maxHealth", &EnemyHealthCopy::maxHealth);
      d.field("currentHealthAmount", &EnemyHealthCopy::currentHealthAmount);
      d.field("attackTriggerCollider", &EnemyHealthCopy::attackTriggerCollider);
      d.field("normalCollider", &EnemyHealthCopy::normalCollider);
      d.field("outerCollider", &EnemyHealthCopy::outerCollider);
      d.field("defeatParticles", &EnemyHealthCopy::defeatParticles);
      d.field("isDefeated", &EnemyHealthCopy::isDefeated);
      d.field("floatingScoreCanvas", &EnemyHealthCopy::floatingScoreCanvas);
      d.field("healthBarCanvas", &EnemyHealthCopy::healthBarCanvas);
      d.field("healthBarFill", &EnemyHealthCopy::healthBarFill);
      d.field("defeatSoundClips", &EnemyHealthCopy::defeatSoundClips);
      d.field("scoreValue", &EnemyHealthCopy::scoreValue);
      d.field("anim", &EnemyHealthCopy::anim);
      d.field("enemyAI", &EnemyHealthCopy::enemyAI);
      d.field("gameManager", &EnemyHealthCopy::gameManager);
      d.field("floatingScoreVelocity", &EnemyHealthCopy::floatingScoreVelocity);
      d.operation("TakeDamage", &EnemyHealthCopy::TakeDamage);
      d.operation("ActivateHealthBar", &EnemyHealthCopy::ActivateHealthBar);
      d.operation("DeactivateHealthBar", &EnemyHealthCopy::DeactivateHealthBar);
      // Called by name from finishDefeat, so the two names must stay equal.
      d.operation("DeactivateObject", &EnemyHealthCopy::DeactivateObject);
    });
}  // namespace

void EnemyHealthCopy::onCreate() {
  anim = object().find<AnimationStateMachine>();
  enemyAI = object().find<RangedEnemyAttack>();
  SceneObject* controller = runtime().findByTag("GameController");
  // Asks for this one manager class. Under a different level manager the reference stays empty, no
  // camera is found, and bar and score keep the direction they have.
  gameManager = controller ? controller->find<GameManagerStandardLevel>() : nullptr;
  isDefeated = false;
}

void EnemyHealthCopy::onFirstFrame() {
  currentHealthAmount = maxHealth;
  if (floatingScoreCanvas)
    if (Text* score = floatingScoreCanvas->findBelow<Text>(true)) score->text = "+" + std::to_string(scoreValue);
  setHealthFill(healthBarFill.get(), 1.0f);
  if (healthBarCanvas) healthBarCanvas->setShown(false);
  startSequence(FaceHealthBarToCamera());
}

// Resolved anew on each call, so the sequences cope with a camera that appears late or goes away;
// null means there is nothing to face in this frame.
const Transform* EnemyHealthCopy::cameraTransform() const {
  SceneObject* camera = gameManager ? gameManager->mainCameraTransform.get() : nullptr;
  return camera ? &camera->transform() : nullptr;
}

// Waits a frame between turns, so the bar keeps facing the camera while paused.
Sequence EnemyHealthCopy::FaceHealthBarToCamera() {
  while (!isDefeated) {
    const Transform* camera = cameraTransform();
    if (camera && healthBarCanvas) faceAlongView(healthBarCanvas->transform(), *camera);
    co_await nextFrame();
  }
}

// The order matters: the AI is woken before the health is tested, so at a killing hit defeat()
// comes last and leaves attacking false. Hits after the defeat return at once and wake nothing.
void EnemyHealthCopy::TakeDamage(std::int32_t amount) {
  if (isDefeated) return;
  currentHealthAmount -= amount;
  // A hit wakes the enemy, the killing one too (the defeat then switches it off).
  if (enemyAI && !enemyAI->attacking) enemyAI->SetAttacking();
  if (currentHealthAmount <= 0) {
    defeat();
    return;
  }
  // Divided as floats: 60 of 100 gives a fill of 0.6, where integers would give 0.
  setHealthFill(healthBarFill.get(), static_cast<float>(currentHealthAmount) / static_cast<float>(maxHealth));
}

void EnemyHealthCopy::defeat() {
  // First, so hits that arrive while the defeat runs are ignored.
  isDefeated = true;
  if (anim) anim->setTrigger("Defeated");
  // The trigger and the outer collider go at once; the normal one is kept and laid down with the
  // body.
  if (attackTriggerCollider) attackTriggerCollider->setEnabled(false);
  if (outerCollider) outerCollider->setEnabled(false);
  layCapsuleDown(normalCollider.get(), {0.0f, 0.0f, -1.0f});
  if (RangedEnemyAttack* ai = enemyAI.get()) {
    // The sequences are stopped explicitly along with the component, and both flags are cleared,
    // so code that reads them no longer sees an enemy in action.
    ai->stopAllSequences();
    ai->setEnabled(false);
    ai->avoiding = false;
    ai->attacking = false;
  }
  // Switched off now and not when the enemy is hidden, so the agent does not move the body during
  // the three seconds it lies there.
  if (auto* agent = object().find<NavigationAgent>()) agent->setEnabled(false);
  if (defeatParticles) defeatParticles->play();
  // The score needs about one second, so it is done before the object is hidden after three.
  startSequence(FloatScore());
  currentHealthAmount = 0;
  finishDefeat(*this, healthBarFill.get(), defeatSoundClips.get());
}

// The points rise a metre over about a second, turned to the camera, then vanish.
Sequence EnemyHealthCopy::FloatScore() {
  if (!floatingScoreCanvas) co_return;
  floatingScoreCanvas->setShown(true);
  // Fixed once at the start; computed inside the loop it would rise along with the canvas and
  // never be reached.
  const glm::vec3 target = floatingScoreCanvas->transform().position() + glm::vec3(0, 1, 0);
  float elapsed = 0.0f;
  // The canvas is tested again after each wait because it can disappear between frames. At 0.02 s
  // a frame the loop runs about 50 times.
  while (elapsed <= 1.0f && floatingScoreCanvas) {
    Transform& canvas = floatingScoreCanvas->transform();
    const float dt = runtime().time().deltaTime;
    // floatingScoreVelocity carries the speed from one frame to the next, which is what makes the
    // motion smooth. The smoothing time of 0.2 s is short against the one second of the loop, so
    // the canvas is close to its target when it vanishes.
    canvas.setPosition(smoothDamp(canvas.position(), target, floatingScoreVelocity, 0.2f, dt));
    if (const Transform* camera = cameraTransform()) faceAlongView(canvas, *camera);
    elapsed += dt;
    co_await nextFrame();
  }
  if (floatingScoreCanvas) floatingScoreCanvas->setShown(false);
}

void EnemyHealthCopy::ActivateHealthBar() {
  if (!healthBarCanvas) return;
  healthBarCanvas->setShown(true);
  // A bar without a state machine simply appears, with no fade.
  if (auto* barAnimation = healthBarCanvas->find<AnimationStateMachine>()) barAnimation->play("HealthBarFadeUp", 0, 0.0f);
}

void EnemyHealthCopy::DeactivateHealthBar() {
  if (healthBarCanvas) healthBarCanvas->setShown(false);
}

bool EnemyHealthCopy::IsHealthBarActive() const { return healthBarCanvas && healthBarCanvas->isInPlay(); }

// Hiding is all that remains, as defeat() has already switched the agent off.
void EnemyHealthCopy::DeactivateObject() { object().setShown(false); }

}  // namespace outrider
