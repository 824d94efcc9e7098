#pragma once
// The islands point run of "Islands": a 90-second countdown that nothing
// extends; pickups add points only.

#include "levels/PointRunManager.h"

namespace outrider {

class GameManagerIslands : public PointRunManager {
 public:
  GameManagerIslands();

  // Called by ScorePointsNoTime.
  void AddScore(int scoreToAdd);
  // The bike went into the sea. The run has no respawn, so this ends it at
  // once, as the end of the countdown would; nothing happens once it is over.
  void FellIntoWater();
};

}  // namespace outrider
