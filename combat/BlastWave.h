#pragma once
// The push of an explosion: loose bodies near it are thrown outwards and a
// little up. The damage is the missile's; this is only the shove.

#include "platform/core/Component.h"

namespace outrider {

class BlastWave : public Component {
 public:
  float force = 250.0f;         // newton-seconds of push at the centre, none at the radius
  float radius = 7.0f;          // metres
  float upwardsModifier = 1.5f; // metres the push centre sits below the blast, so bodies lift
  int bodyMask = -1;            // layers whose bodies are pushed (the bike's own layer left out in scene data)

  void Push();
};

}  // namespace outrider
