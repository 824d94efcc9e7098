#pragma once
// A ranged enemy's shot, taken from a pool: flies straight, costs the player
// energy when it touches the bike, and vanishes at the first thing it touches
// or 2.5 seconds after launch, which hands it back to its pool.

#include <glm/glm.hpp>

#include "combat/EnergyManager.h"
#include "platform/core/Component.h"

namespace outrider {

class ProjectileEnemy : public Component {
 public:
  float speed = 5.0f;    // m/s
  float damage = 25.0f;  // energy per hit
  Ref<EnergyManager> playerEnergyManager;

  void onCreate() override;
  void onVolumeEnter(Collider& other) override;

  void Launch(const glm::vec3& velDirection);
  void Deactivate();
};

}  // namespace outrider
