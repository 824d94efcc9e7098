#pragma once
// The sphere round a ranged enemy (chasing or patrolling): the bike riding into
// it wakes the attack. Riding out of it does nothing; the enemy gives up by
// distance alone.

#include "platform/core/Component.h"

namespace outrider {

class RangedEnemyAttack;

class AttackTrigger : public Component {
 public:
  Ref<RangedEnemyAttack> enemyAI;

  void onVolumeEnter(Collider& other) override;
};

}  // namespace outrider
