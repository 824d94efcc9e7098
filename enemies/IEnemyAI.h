#pragma once
// What the health component needs of an enemy's AI: switch it off for good at
// the defeat, and make it faster once the enemy is badly hurt.

namespace outrider {

class IEnemyAI {
 public:
  virtual ~IEnemyAI() = default;
  virtual void DisableEnemyAI() = 0;
  virtual bool GetAttacking() = 0;
  virtual void SetAttacking() = 0;
  virtual void SetAggressiveMode() = 0;
};

}  // namespace outrider
