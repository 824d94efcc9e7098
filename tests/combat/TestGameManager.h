#pragma once
// The smallest level manager with energy: it counts what the combat pieces ask
// of it, so tests can see game over declared once and the level's sounds used.

#include "levels/IGameManager.h"
#include "platform/core/Component.h"

namespace outrider::testing {

class TestGameManager : public Component, public IGameManager {
 public:
  bool levelComplete = false;
  int gameOvers = 0;
  int enemyDefeats = 0;
  int respawns = 0;
  int energyCollected = 0;  // the sum of every "PlayerCollectedEnergy"
  int powerUps = 0;
  Ref<Sounds> sounds;

  void RegisterEnemyDefeat() override { ++enemyDefeats; }
  Transform* GetMainCameraTransform() override { return nullptr; }
  void GameOver() override { ++gameOvers; }
  bool IsGameOver() override { return gameOvers > 0; }
  bool IsLevelComplete() override { return levelComplete; }
  void RespawnPlayer() override { ++respawns; }
  Sounds* GetSoundsObject() override { return sounds.get(); }
  void PlayerCollectedEnergy(int amount);
  void PlayerCollectedPowerUp() { ++powerUps; }
};

}  // namespace outrider::testing
