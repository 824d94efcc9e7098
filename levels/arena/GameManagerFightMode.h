#pragma once
// Runs a fight arena ("FightMap", "FightMap2") as a mission level is run, with
// the enemy count taken from the arena's spawner (the player's choice of 4, 8
// or 12), nothing unlocked or saved, and both menu buttons leading back to the
// enemy-number screen.

#include "levels/CombatLevelManager.h"

namespace outrider {

class EnemySpawnerFightMode;

class GameManagerFightMode : public CombatLevelManager {
 public:
  Ref<EnemySpawnerFightMode> enemySpawner;

 protected:
  int enemiesAtStart() const override;
  const char* eventPrefix() const override { return "arena"; }
  const char* menuScene() const override { return "EnemyNumSelectFightMode"; }
};

}  // namespace outrider
