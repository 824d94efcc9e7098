#pragma once
// Sits on a melee enemy's animated model so the strike clips' events can play
// the strike sounds of the AI above it.

#include "platform/core/Component.h"

namespace outrider {

class EnemyMeleeAIBasic;

class PlayEnemyAttackSound : public Component {
 public:
  Ref<EnemyMeleeAIBasic> enemyAI;

  void onCreate() override;
  void PlayAttackSound(int soundClipArrayIndex);
};

}  // namespace outrider
