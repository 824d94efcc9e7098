#pragma once
// The scene's sun: light travels along its object's +z. One per scene (the first
// active one counts); without one the scene gets a default sun.

#include <glm/glm.hpp>

#include "platform/core/Component.h"

namespace outrider {

struct SceneLighting;

class SunLight : public Component {
 public:
  glm::vec3 colour{1.0f, 0.96f, 0.88f};
  float intensity = 0.85f;
  bool shadows = true;
  float shadowStrength = 0.65f;  // 1: shadowed surfaces get ambient light only
  float shadowDistance = 60.0f;  // metres from the camera that shadows reach
  int shadowMapSize = 1024;

  void applyTo(SceneLighting& lighting) const;
};

}  // namespace outrider
