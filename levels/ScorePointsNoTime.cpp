/*
 * Finds the islands manager once on creation and hands it the points whenever the bike enters.
 */
#include "levels/ScorePointsNoTime.h"

#include "levels/GameManagerIslands.h"
#include "levels/ScoreTrigger.h"
#include "platform/core/ComponentDefinition.h"
#include "platform/core/Limits.h"

namespace outrider {

namespace {
const ComponentRegistration<ScorePointsNoTime> scorePointsNoTimeRegistration(
    "ScorePointsNoTime", [](ComponentDefinition<ScorePointsNoTime>& d) {
      // The limits lie evenly on both sides of zero, so a pickup may also cost points.
      d.field("scoreToAdd", &ScorePointsNoTime::scoreToAdd, -limits::kPickupPoints, limits::kPickupPoints);
    });
}  // namespace

void ScorePointsNoTime::onCreate() { gameManager = findLevelManager<GameManagerIslands>(runtime()); }

void ScorePointsNoTime::onVolumeEnter(Collider& other) {
  // In a level without that manager the pickup does nothing.
  if (gameManager && isBike(other)) gameManager->AddScore(scoreToAdd);
}

}  // namespace outrider
