/*
 * Passes a strike sound request from the animated model up to the melee AI, which owns the clip
 * arrays.
 */
#include "enemies/PlayEnemyAttackSound.h"

#include "enemies/EnemyMeleeAIBasic.h"
#include "platform/core/ComponentDefinition.h"
#include "platform/core/SceneObject.h"

namespace outrider {

namespace {
const ComponentRegistration<PlayEnemyAttackSound> playEnemyAttackSoundRegistration(
    "PlayEnemyAttackSound", [](ComponentDefinition<PlayEnemyAttackSound>& d) {
      d.field("enemyAI", &PlayEnemyAttackSound::enemyAI);
      // Registered by name so that an animation event can call it with the array's index.
      d.operation("PlayAttackSound", &PlayEnemyAttackSound::PlayAttackSound);
    });
}  // namespace

void PlayEnemyAttackSound::onCreate() { enemyAI = object().findAbove<EnemyMeleeAIBasic>(); }

void PlayEnemyAttackSound::PlayAttackSound(int soundClipArrayIndex) {
  // Without an AI above, the request is dropped silently.
  if (enemyAI) enemyAI->PlayAttackSound(soundClipArrayIndex);
}

}  // namespace outrider
