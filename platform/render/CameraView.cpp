/*
 * Does the lens maths of a camera: view and projection matrices, and the way from world point to
 * pixel and back to a ray. Both conversions start from the same pixel viewport and the same
 * clamped field of view, so they stay inverse to each other; change one and the other must follow.
 */
#include "platform/render/CameraView.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

namespace outrider {

glm::mat4 CameraView::viewMatrix() const {
  // The world is left-handed and a camera looks along its own +z, so the view is
  // simply the inverse of the camera's placement; the projection below keeps +z.
  const glm::mat4 world = glm::translate(glm::mat4(1.0f), position) * glm::mat4_cast(rotation);
  return glm::inverse(world);
}

glm::mat4 CameraView::projectionMatrix(float aspect) const {
  const float fov = glm::radians(std::clamp(fieldOfView, 1.0f, 179.0f));
  const float nearZ = std::max(nearPlane, 1e-4f);
  // Keeps far beyond near, since the projection divides by their difference.
  const float farZ = std::max(farPlane, nearZ * 1.001f);
  return glm::perspectiveLH_NO(fov, std::max(aspect, 1e-4f), nearZ, farZ);
}

glm::ivec4 CameraView::pixelViewport(glm::ivec2 screen) const {
  const glm::vec2 s(screen);
  const int x = static_cast<int>(std::lround(viewport.x * s.x));
  const int y = static_cast<int>(std::lround(viewport.y * s.y));
  // At least one pixel each way, because callers divide by width and height.
  const int w = std::max(1, static_cast<int>(std::lround(viewport.z * s.x)));
  const int h = std::max(1, static_cast<int>(std::lround(viewport.w * s.y)));
  return {x, y, w, h};
}

glm::vec3 CameraView::worldToScreen(const glm::vec3& world, glm::vec2 screen) const {
  const glm::ivec4 vp = pixelViewport(glm::ivec2(screen));
  const glm::vec4 view = viewMatrix() * glm::vec4(world, 1.0f);
  const glm::vec4 clip = projectionMatrix(float(vp.z) / float(vp.w)) * view;
  // With this projection clip.w equals view.z, so this catches points level with the camera, where
  // the divide would blow up. Points behind it pass and come out mirrored, so check z for a
  // negative value.
  if (std::abs(clip.w) < 1e-6f) return {0, 0, view.z};
  const glm::vec2 ndc = glm::vec2(clip) / clip.w;
  return {float(vp.x) + (ndc.x * 0.5f + 0.5f) * float(vp.z), float(vp.y) + (0.5f - ndc.y * 0.5f) * float(vp.w),
          view.z};
}

glm::vec3 CameraView::screenToRay(glm::vec2 pixel, glm::vec2 screen) const {
  const glm::ivec4 vp = pixelViewport(glm::ivec2(screen));
  const float ndcX = (pixel.x - float(vp.x)) / float(vp.z) * 2.0f - 1.0f;
  const float ndcY = 1.0f - (pixel.y - float(vp.y)) / float(vp.w) * 2.0f;
  const float tanHalf = std::tan(glm::radians(std::clamp(fieldOfView, 1.0f, 179.0f)) * 0.5f);
  const float aspect = float(vp.z) / float(vp.w);
  // On a full 1280x720 view at 60 degrees, pixel (960, 180) gives ndc (0.5, 0.5) and the direction
  // (0.513, 0.289, 1) before rotating and normalising.
  return glm::normalize(rotation * glm::vec3(ndcX * tanHalf * aspect, ndcY * tanHalf, 1.0f));
}

}  // namespace outrider
