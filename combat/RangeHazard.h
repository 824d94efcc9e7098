#pragma once
// A patch of the weapon range that costs energy while the bike stands in it,
// so the energy bar, invincibility and game over can be tried.

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace outrider {

class EnergyManager;

class RangeHazard : public Component {
 public:
  float damage = 20.0f;
  float interval = 0.5f;  // seconds between hits while the bike stays
  Ref<EnergyManager> energyManager;

  void onFirstFrame() override;
  void onVolumeEnter(Collider& other) override;
  void onVolumeStay(Collider& other) override;

 private:
  double nextHit_ = 0.0;
};

}  // namespace outrider
