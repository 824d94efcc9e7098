/*
 * Marks a ring as passed when the bike enters its volume, without adding any score.
 */
#include "levels/PointRingLevel.h"

#include "levels/GameManagerStandardLevel.h"
#include "levels/ScoreTrigger.h"
#include "platform/core/ComponentDefinition.h"

namespace outrider {

namespace {
const ComponentRegistration<PointRingLevel> pointRingLevelRegistration("PointRingLevel", [](ComponentDefinition<PointRingLevel>& d) {
  d.field("scoreToAdd", &PointRingLevel::scoreToAdd);
  d.field("passed", &PointRingLevel::passed);
});
}  // namespace

void PointRingLevel::onFirstFrame() { gameManager = findLevelManager<GameManagerStandardLevel>(runtime()); }

void PointRingLevel::onVolumeEnter(Collider& other) {
  // One-way: further passes change nothing, other colliders are ignored, and nothing here clears
  // the flag.
  if (isBike(other) && !passed) passed = true;
}

}  // namespace outrider
