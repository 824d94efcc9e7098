#pragma once
// The level manager of the weapon range: answers what the energy and the
// pick-ups need of a manager with energy, counts the broken targets, and when
// the energy runs out stops the bike, shows "OUT OF ENERGY" and starts the
// range again a moment later.

#include "levels/IGameManager.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

#include <glm/glm.hpp>

namespace outrider {

class BikeControl;
class Text;

class WeaponRangeManager : public Component, public IGameManager {
 public:
  Ref<Sounds> sounds;
  Ref<SceneObject> gameOverPanel;  // shown when the energy runs out
  Ref<Text> targetsBrokenText;
  float restartDelay = 2.5f;       // seconds from game over to the fresh range
  int targetsBroken = 0;
  bool gameOver = false;

  void onFirstFrame() override;

  void RegisterEnemyDefeat() override;
  Transform* GetMainCameraTransform() override;
  void GameOver() override;
  bool IsGameOver() override { return gameOver; }
  bool IsLevelComplete() override { return false; }
  void RespawnPlayer() override;
  Sounds* GetSoundsObject() override { return sounds.get(); }

  void PlayerCollectedEnergy(int energyToAdd);
  void RestartRange();

 private:
  Ref<BikeControl> bike_;
  glm::vec3 startPosition_{0.0f};
  glm::vec3 startAngles_{0.0f};
};

}  // namespace outrider
