#pragma once
// A bolt of lightning between two masts: it crackles and flashes (scene data) and
// takes 50 energy a tick while the bike rides through it.

#include "enemies/EnergyDrainVolume.h"

namespace outrider {

class LightningStream : public EnergyDrainVolume {
 public:
  LightningStream() : EnergyDrainVolume(50.0f) {}
};

}  // namespace outrider
