/*
 * Finds the level's manager once on creation and hands it both amounts whenever the bike enters.
 */
#include "levels/ScorePoints.h"

#include "levels/GameManager.h"
#include "levels/ScoreTrigger.h"
#include "platform/core/ComponentDefinition.h"
#include "platform/core/Limits.h"

namespace outrider {

namespace {
const ComponentRegistration<ScorePoints> scorePointsRegistration("ScorePoints", [](ComponentDefinition<ScorePoints>& d) {
  // The limits lie evenly on both sides of zero, so a ring may also take points or seconds away.
  d.field("scoreToAdd", &ScorePoints::scoreToAdd, -limits::kPickupPoints, limits::kPickupPoints);
  d.field("timeToAdd", &ScorePoints::timeToAdd, -limits::kCountdownSeconds, limits::kCountdownSeconds);
});
}  // namespace

void ScorePoints::onCreate() { gameManager = findLevelManager<GameManager>(runtime()); }

void ScorePoints::onVolumeEnter(Collider& other) {
  // Without a manager the entry is ignored.
  if (gameManager && isBike(other)) gameManager->AddScore(scoreToAdd, timeToAdd);
}

}  // namespace outrider
