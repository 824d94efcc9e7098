#pragma once
// The volume a melee enemy's swing carries: the bike touching it loses energy.
// It does not look at the AI; the energy manager's short invincibility after
// a hit keeps one swing through several bike colliders to one hit.

#include "combat/EnergyManager.h"
#include "platform/core/Component.h"

namespace outrider {

class MeleeDamageTrigger : public Component {
 public:
  float damage = 25.0f;  // energy per touch
  Ref<EnergyManager> playerEnergyManager;

  void onCreate() override;
  void onVolumeEnter(Collider& other) override;
};

}  // namespace outrider
