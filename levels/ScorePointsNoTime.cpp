#include "levels/ScorePointsNoTime.h"

#include "levels/GameManagerIslands.h"
#include "levels/ScoreTrigger.h"
#include "platform/core/ComponentDefinition.h"

namespace outrider {

namespace {
const ComponentRegistration<ScorePointsNoTime> registration("ScorePointsNoTime",
                                                            [](ComponentDefinition<ScorePointsNoTime>& d) {
                                                              d.field("scoreToAdd", &ScorePointsNoTime::scoreToAdd);
                                                            });
}  // namespace

void ScorePointsNoTime::onCreate() { gameManager = findLevelManager<GameManagerIslands>(runtime()); }

void ScorePointsNoTime::onVolumeEnter(Collider& other) {
  if (gameManager && isBike(other)) gameManager->AddScore(scoreToAdd);
}

}  // namespace outrider
