#pragma once
// A camera on a scene object: it looks along the object's +z. Every active
// camera draws, lowest `depth` first; switching one off hides what it showed.

#include <cstdint>

#include <glm/glm.hpp>

#include "platform/core/Component.h"
#include "platform/render/CameraView.h"

namespace outrider {

class Camera : public Component {
 public:
  float fieldOfView = 60.0f;  // vertical, degrees
  float nearClip = 0.3f;
  float farClip = 1000.0f;
  float depth = 0.0f;         // drawing order among cameras
  CameraClear clearMode = CameraClear::Sky;
  glm::vec4 backgroundColour{0.19f, 0.3f, 0.47f, 1.0f};
  glm::vec4 viewport{0.0f, 0.0f, 1.0f, 1.0f};  // x, y, width, height as fractions of the screen, from the top left
  int cullingMask = -1;       // bit per layer drawn

  // The camera as the renderer uses it, from the object's world pose.
  CameraView view() const;
  // For world-placed 2D: maps world points to clip space on the current screen.
  glm::mat4 viewProjection() const;
  // World point -> screen pixel (x right, y down), z = distance in front of the camera.
  glm::vec3 worldToScreenPoint(const glm::vec3& world) const;
  // Screen pixel -> world ray from the camera.
  glm::vec3 screenPointToRay(const glm::vec2& pixel) const;
};

}  // namespace outrider
