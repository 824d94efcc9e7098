#pragma once
// A score ring of the timed run: each time the bike enters its trigger volume it
// adds points and seconds. It never hides or counts itself, so riding through
// again scores again.

#include "platform/core/Component.h"

namespace outrider {

class GameManager;

class ScorePoints : public Component {
 public:
  int scoreToAdd = 100;
  int timeToAdd = 5;

  void onCreate() override;
  void onVolumeEnter(Collider& other) override;

 private:
  Ref<GameManager> gameManager;
};

}  // namespace outrider
