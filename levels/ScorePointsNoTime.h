#pragma once
// A score pickup of the islands run: points only, the countdown is never
// extended. Scores again at every new entry of the bike.

#include "platform/core/Component.h"

namespace outrider {

class GameManagerIslands;

class ScorePointsNoTime : public Component {
 public:
  int scoreToAdd = 100;

  void onCreate() override;
  void onVolumeEnter(Collider& other) override;

 private:
  Ref<GameManagerIslands> gameManager;
};

}  // namespace outrider
