#pragma once
// A camera as the renderer sees it: where it is, which way it looks (its +z), its
// lens and which part of the screen it fills.

#include <cstdint>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace outrider {

enum class CameraClear {
  Sky,         // the sky gradient
  SolidColour,
  DepthOnly,   // draw over what earlier cameras drew
  Nothing,
};

struct CameraView {
  glm::vec3 position{0.0f};
  glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
  float fieldOfView = 60.0f;  // vertical, degrees
  float nearPlane = 0.3f;
  float farPlane = 1000.0f;
  glm::vec4 viewport{0.0f, 0.0f, 1.0f, 1.0f};  // x, y, width, height as fractions of the screen, from the top left
  CameraClear clear = CameraClear::Sky;
  glm::vec4 background{0.2f, 0.2f, 0.25f, 1.0f};
  uint32_t layerMask = 0xFFFFFFFFu;  // layers this camera draws

  glm::vec3 forward() const { return rotation * glm::vec3(0, 0, 1); }
  glm::mat4 viewMatrix() const;
  glm::mat4 projectionMatrix(float aspect) const;
  // World point -> pixel (x right, y down) on a screen of `screen` pixels; z is the
  // distance along the view, negative behind the camera.
  glm::vec3 worldToScreen(const glm::vec3& world, glm::vec2 screen) const;
  // Pixel -> ray direction in the world.
  glm::vec3 screenToRay(glm::vec2 pixel, glm::vec2 screen) const;
  glm::ivec4 pixelViewport(glm::ivec2 screen) const;  // x, y (from the top), width, height
};

}  // namespace outrider
