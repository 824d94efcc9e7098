#pragma once
// The scene's light: one sun with a shadow, sky-tinted ambient, distance fog and
// the sky gradient behind everything.

#include <glm/glm.hpp>

namespace outrider {

// Ambient light, fog and sky: what an Atmosphere sets for its scene.
struct AtmosphereSettings {
  // Ambient light from above and below; surfaces blend the two by their slope.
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
};

struct SceneLighting : AtmosphereSettings {
  // Direction the sunlight travels (from the sun towards the ground).
  glm::vec3 sunDirection = glm::normalize(glm::vec3(-0.4f, -1.0f, 0.55f));
  glm::vec3 sunColour{1.0f, 0.96f, 0.88f};
  float sunIntensity = 0.85f;

  bool shadows = true;
  float shadowStrength = 0.65f;  // 1: fully dark in shadow (ambient only)
  float shadowDistance = 60.0f;  // metres in front of the camera covered by the shadow map
  int shadowMapSize = 1024;
};

}  // namespace outrider
