#pragma once
// The scene's ambient light, fog and sky colours. One per scene (the first
// active one counts); without one the defaults of SceneLighting apply.

#include <glm/glm.hpp>

#include "platform/core/Component.h"

namespace outrider {

struct SceneLighting;

class Atmosphere : public Component {
 public:
  glm::vec3 ambientSky{0.50f, 0.56f, 0.66f};
  glm::vec3 ambientGround{0.34f, 0.32f, 0.30f};
  bool fog = true;
  glm::vec3 fogColour{0.74f, 0.83f, 0.92f};
  float fogStart = 40.0f;
  float fogEnd = 220.0f;
  glm::vec3 skyZenith{0.30f, 0.52f, 0.84f};
  glm::vec3 skyHorizon{0.74f, 0.83f, 0.92f};
  glm::vec3 skyGround{0.46f, 0.48f, 0.50f};
  bool sunDisc = true;

  void applyTo(SceneLighting& lighting) const;
};

}  // namespace outrider
