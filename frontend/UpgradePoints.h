#pragma once
// Points for upgrades, earned in play and spent on the character screen. The
// rates are set so that the shield (2000) is bought after four or five
// completed levels: a mission level or an arena won gives 400, every enemy
// defeated on the way 10 more; a point run gives a tenth of its score.

namespace outrider {

class KeyValueStore;

namespace upgrade_points {

constexpr int kLevelCompleted = 400;
constexpr int kEnemyDefeated = 10;
constexpr int kPointRunScoreShare = 10;  // one point per this much score

// What a finished level earns; the mission and arena managers call this once,
// when the level is complete.
constexpr int forCompletedLevel(int enemiesDefeated) {
  return kLevelCompleted + (enemiesDefeated > 0 ? enemiesDefeated * kEnemyDefeated : 0);
}
constexpr int forPointRun(int score) { return score > 0 ? score / kPointRunScoreShare : 0; }

// Adds to the stored "Points" (nothing for amounts below 1; the balance stops
// at the largest integer rather than wrapping) and returns the new balance.
int award(KeyValueStore& store, int amount);

}  // namespace upgrade_points
}  // namespace outrider
