#pragma once
// A trigger volume that takes the player's energy while the bike stays in it:
// a tick on the first physics step after the bike enters, then one every
// attackTime of game time. The energy manager ignores ticks during the
// player's invincibility after a hit. LightningStream and DamageZone differ
// only in their damage.

#include "combat/EnergyManager.h"
#include "platform/core/Component.h"

namespace outrider {

class EnergyDrainVolume : public Component {
 public:
  float damage = 0.0f;
  Ref<EnergyManager> playerEnergyManager;
  float attackTime = 0.5f;  // s between ticks; not a designer setting
  float attackCounter = 0.0f;

  void onFirstFrame() override;
  void onVolumeEnter(Collider& other) override;
  void onVolumeStay(Collider& other) override;

 protected:
  explicit EnergyDrainVolume(float initialDamage) : damage(initialDamage) {}
};

// The fields both volumes show, in one place.
template <class D>
void describeEnergyDrainVolume(D& d) {
  d.field("damage", &EnergyDrainVolume::damage);
  d.field("playerEnergyManager", &EnergyDrainVolume::playerEnergyManager);
  d.field("attackTime", &EnergyDrainVolume::attackTime);
  d.field("attackCounter", &EnergyDrainVolume::attackCounter);
}

}  // namespace outrider
