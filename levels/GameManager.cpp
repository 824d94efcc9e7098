/*
 * Starts the shared point run with 60 seconds and the Highscore key, and adds the pickup that
 * extends the countdown.
 */
#include "levels/GameManager.h"

#include "levels/PointRunFields.h"
#include "platform/core/Runtime.h"

namespace outrider {

namespace {
const ComponentRegistration<GameManager> gameManagerRegistration("GameManager", [](ComponentDefinition<GameManager>& d) {
  point_run::describeHead(d);
  d.field("dynamicTimeText", &GameManager::dynamicTimeText);
  point_run::describeTail(d);
});
}  // namespace

GameManager::GameManager() : PointRunManager(60, saved::Highscore) {}

void GameManager::AddScore(int scoreToAdd, int timeToAdd) {
  // Time and score both change before the event is logged, so it carries the new totals: 40
  // seconds plus 5 is logged as 45.
  timeInGame = addClamped(timeInGame, timeToAdd);
  showTime();
  showText(dynamicTimeText, "+" + std::to_string(timeToAdd) + " Time");
  addPoints(scoreToAdd);
  runtime().events().log("pointrun.pickup", {{"score", score}, {"time", timeInGame}});
}

}  // namespace outrider
