#pragma once
// The level manager of the "EnemyLab" scene, where the enemies are tried out:
// counts the enemies down on the screen, shows a panel when the last one is
// defeated or the player runs out of energy, and restarts the lab on request.

#include "audio/Sounds.h"
#include "levels/IGameManager.h"
#include "platform/core/Component.h"
#include "platform/ui/Text.h"

namespace outrider {

class EnemyLabManager : public Component, public IGameManager {
 public:
  int numberOfEnemies = 0;  // enemies of the lab, as its spawners make them
  Ref<Text> enemyCounterText;
  Ref<SceneObject> levelCompletePanel;
  Ref<SceneObject> gameOverPanel;
  Ref<Sounds> sounds;
  bool gameOver = false;
  bool levelComplete = false;

  void onCreate() override;
  void onFirstFrame() override;

  void RegisterEnemyDefeat() override;
  Transform* GetMainCameraTransform() override;
  void GameOver() override;
  bool IsGameOver() override { return gameOver; }
  bool IsLevelComplete() override { return levelComplete; }
  void RespawnPlayer() override;
  Sounds* GetSoundsObject() override;
  void RestartLab();

 private:
  void showCount();

  Ref<SceneObject> mainCamera;
  Ref<SceneObject> bike;
  glm::vec3 startPosition{0.0f};
  glm::vec3 startAngles{0.0f};
  bool restarting = false;
};

}  // namespace outrider
