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
};

}  // namespace outrider
