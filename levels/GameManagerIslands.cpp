/*
 * Starts the shared point run with 90 seconds and its own high score key, so its best result stays
 * apart from the other run's.
 */
#include "levels/GameManagerIslands.h"

#include "levels/PointRunFields.h"
#include "platform/core/Runtime.h"

namespace outrider {

namespace {
const ComponentRegistration<GameManagerIslands> gameManagerIslandsRegistration(
    "GameManagerIslands", [](ComponentDefinition<GameManagerIslands>& d) {
      point_run::describeHead(d);
      point_run::describeTail(d);
      d.operation("FellIntoWater", &GameManagerIslands::FellIntoWater);
    });
}  // namespace

GameManagerIslands::GameManagerIslands() : PointRunManager(90, saved::HighscoreIslands) {}

void GameManagerIslands::AddScore(int scoreToAdd) {
  addPoints(scoreToAdd);
  // Logged after the points are added, so score is the new total; time is reported unchanged.
  runtime().events().log("pointrun.pickup", {{"score", score}, {"time", timeInGame}});
}

}  // namespace outrider

namespace outrider {

void GameManagerIslands::FellIntoWater() { GameOver(); }

}  // namespace outrider
