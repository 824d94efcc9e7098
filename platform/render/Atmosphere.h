#pragma once
// The scene's ambient light, fog and sky colours. One per scene (the first
// active one counts); without one the defaults of SceneLighting apply.

#include <glm/glm.hpp>

#include "platform/core/Component.h"
#include "platform/render/Lighting.h"

namespace outrider {

class Atmosphere : public Component, public AtmosphereSettings {
 public:
  void applyTo(SceneLighting& lighting) const;
};

}  // namespace outrider
