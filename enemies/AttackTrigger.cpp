/*
 * Calls SetAttacking on the linked enemy when an object tagged Motor enters the volume; other
 * objects, or a missing link, leave the enemy as it was.
 */
#include "enemies/AttackTrigger.h"

#include "enemies/RangedEnemyAttack.h"
#include "platform/core/ComponentDefinition.h"
#include "platform/physics/Collider.h"

namespace outrider {

namespace {
const ComponentRegistration<AttackTrigger> attackTriggerRegistration("AttackTrigger", [](ComponentDefinition<AttackTrigger>& d) {
  d.field("enemyAI", &AttackTrigger::enemyAI);
});
}  // namespace

void AttackTrigger::onVolumeEnter(Collider& other) {
  if (enemyAI && other.object().hasTag("Motor")) enemyAI->SetAttacking();
}

}  // namespace outrider
