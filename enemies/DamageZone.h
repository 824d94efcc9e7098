#pragma once
// A glowing patch of ground that takes 25 energy a tick while the bike is on it.

#include "enemies/EnergyDrainVolume.h"

namespace outrider {

class DamageZone : public EnergyDrainVolume {
 public:
  DamageZone() : EnergyDrainVolume(25.0f) {}
};

}  // namespace outrider
