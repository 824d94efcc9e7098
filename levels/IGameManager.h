#pragma once
// What enemies, energy and pick-ups need of a level manager that has enemies
// and energy: the mission levels and the fight arena. Operations in slot order.

namespace outrider {

class Sounds;
class Transform;

class IGameManager {
 public:
  virtual ~IGameManager() = default;
  virtual void RegisterEnemyDefeat() = 0;
  virtual Transform* GetMainCameraTransform() = 0;
  virtual void GameOver() = 0;
  virtual bool IsGameOver() = 0;
  virtual bool IsLevelComplete() = 0;
  virtual void RespawnPlayer() = 0;
  virtual Sounds* GetSoundsObject() = 0;
};

}  // namespace outrider
