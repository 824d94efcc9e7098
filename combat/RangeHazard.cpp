/*
 * Charges the bike energy on entry and then at intervals while it stays. Both volume callbacks
 * share one path, with nextHit_ holding the earliest time of the next hit.
 */
#include "combat/RangeHazard.h"

#include "combat/EnergyManager.h"
#include "levels/ScoreTrigger.h"
#include "platform/core/ComponentDefinition.h"

namespace outrider {

namespace {
const ComponentRegistration<RangeHazard> rangeHazardRegistration("RangeHazard", [](ComponentDefinition<RangeHazard>& d) {
  d.field("damage", &RangeHazard::damage);
  d.field("interval", &RangeHazard::interval);
  d.field("energyManager", &RangeHazard::energyManager);
});
}  // namespace

void RangeHazard::onFirstFrame() { energyManager = findLevelManager<EnergyManager>(runtime()); }

// Entering hits at once; staying hits again every interval.
void RangeHazard::onVolumeEnter(Collider& other) {
  if (isBike(other)) nextHit_ = 0.0;
  onVolumeStay(other);
}

void RangeHazard::onVolumeStay(Collider& other) {
  const double now = runtime().time().scaledTime;
  if (!isBike(other) || now < nextHit_) return;
  // Counted from this hit, so a late step causes no catch-up hits: after one at 10.0 with interval
  // 0.5, a call at 10.4 is ignored.
  nextHit_ = now + interval;
  if (EnergyManager* energy = energyManager.get()) energy->LoseEnergy(damage);
}

}  // namespace outrider
