#pragma once
// The timed point run of "MainGame": a one-minute countdown; every ring the
// bike rides through adds points and seconds.

#include "levels/PointRunManager.h"

namespace outrider {

class GameManager : public PointRunManager {
 public:
  Ref<Text> dynamicTimeText;  // pop-up line with the seconds just added

  GameManager();

  // Called by ScorePoints.
  void AddScore(int scoreToAdd, int timeToAdd);
};

}  // namespace outrider
