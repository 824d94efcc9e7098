/*
 * Counts an enemy's health down hit by hit and turns two limits into events that happen once:
 * aggressive mode at a percentage, defeat at zero. TakeDamage either ends in the defeat or
 * refreshes the bar and tests the percentage. isDefeated is shared by the hits and the bar's
 * sequence, so setting it closes the one and ends the other.
 */
#include "enemies/EnemyHealth.h"

#include "enemies/EnemyDefeat.h"
#include "enemies/EnemyMoves.h"
#include "platform/core/ComponentDefinition.h"
#include "platform/core/Runtime.h"
#include "platform/navigation/NavigationAgent.h"

namespace outrider {

namespace {
const ComponentRegistration<EnemyHealth> enemyHealthRegistration("EnemyHealth", [](ComponentDefinition<EnemyHealth>& d) {
  d.field("maxHealth", &EnemyHealth::maxHealth);
  d.field("currentHealthAmount", &EnemyHealth::currentHealthAmount);
  d.field("defeatParticles", &EnemyHealth::defeatParticles);
  d.field("aggressiveParticles", &EnemyHealth::aggressiveParticles);
  d.field("aggressiveModeThreshold", &EnemyHealth::aggressiveModeThreshold);
  d.field("isDefeated", &EnemyHealth::isDefeated);
  d.field("healthBarCanvas", &EnemyHealth::healthBarCanvas);
  d.field("healthBarFill", &EnemyHealth::healthBarFill);
  d.field("defeatSoundClips", &EnemyHealth::defeatSoundClips);
  d.field("anim", &EnemyHealth::anim);
  d.field("enemyAI", &EnemyHealth::enemyAI);
  d.field("gameManager", &EnemyHealth::gameManager);
  d.field("aggressiveModeEnabled", &EnemyHealth::aggressiveModeEnabled);
  d.operation("TakeDamage", &EnemyHealth::TakeDamage);
  // finishDefeat calls this operation by name, so a changed name here must be changed there too.
  d.operation("DeactivateObject", &EnemyHealth::DeactivateObject);
});
}  // namespace

void EnemyHealth::onCreate() {
  anim = object().findBelow<AnimationStateMachine>(true);
  enemyAI = object().find<IEnemyAI>();
  SceneObject* controller = runtime().findByTag("GameController");
  gameManager = controller ? controller->find<IGameManager>() : nullptr;
  isDefeated = false;
}

void EnemyHealth::onFirstFrame() {
  currentHealthAmount = maxHealth;
  setHealthFill(healthBarFill.get(), 1.0f);
  startSequence(FaceHealthBarToCamera());
}

// Waits a frame between turns, so the bar keeps facing the camera while paused.
Sequence EnemyHealth::FaceHealthBarToCamera() {
  while (!isDefeated) {
    Transform* camera = gameManager ? gameManager->GetMainCameraTransform() : nullptr;
    if (camera && healthBarCanvas) faceAlongView(healthBarCanvas->transform(), *camera);
    co_await nextFrame();
  }
}

void EnemyHealth::TakeDamage(std::int32_t amount) {
  if (isDefeated) return;
  currentHealthAmount -= amount;
  // A hit that takes the last health skips the aggressive check, even if it also crosses that
  // threshold.
  if (currentHealthAmount <= 0) {
    defeat();
    return;
  }
  setHealthFill(healthBarFill.get(), static_cast<float>(currentHealthAmount) / static_cast<float>(maxHealth));
  checkAggressiveMode();
}

void EnemyHealth::checkAggressiveMode() {
  if (aggressiveModeEnabled) return;
  // The casts keep the fraction, which integer division would cut to 0. With maxHealth 100 and a
  // threshold of 30, 31 left gives 0.31 and returns, while 30 left gives 0.30 and goes on.
  if (static_cast<float>(currentHealthAmount) / static_cast<float>(maxHealth) > aggressiveModeThreshold / 100.0f) return;
  // Never cleared in this class, so later hits below the threshold do not speed the AI up again.
  aggressiveModeEnabled = true;
  if (enemyAI) enemyAI->SetAggressiveMode();
  if (aggressiveParticles) aggressiveParticles->play();
}

void EnemyHealth::defeat() {
  // First, so hits that arrive while the defeat runs are ignored.
  isDefeated = true;
  if (anim) anim->setTrigger("Defeated");
  if (enemyAI) enemyAI->DisableEnemyAI();
  if (defeatParticles) defeatParticles->play();
  if (aggressiveParticles) aggressiveParticles->stopAndClear();
  if (gameManager) gameManager->RegisterEnemyDefeat();
  // Removes any overshoot: 10 left and a hit of 25 would otherwise leave -15.
  currentHealthAmount = 0;
  finishDefeat(*this, healthBarFill.get(), defeatSoundClips.get());
}

void EnemyHealth::DeactivateObject() {
  // The AI's own shutdown may leave the agent on, so it is switched off here, when the enemy
  // disappears.
  if (auto* agent = object().find<NavigationAgent>()) agent->setEnabled(false);
  object().setShown(false);
}

}  // namespace outrider
