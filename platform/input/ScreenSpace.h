#pragma once
// Screen pixels and the 1280x720 reference the interface is laid out in. The
// reference is scaled evenly until it fits the screen; the longer side gets the
// extra room (a 2400x1080 phone is 1600x720 reference pixels), so controls
// anchored to the corners stay at the corners, at the same size in reach of a thumb.

#include <algorithm>

#include <glm/glm.hpp>

namespace outrider {

struct ScreenSpace {
  static constexpr glm::vec2 kReference{1280.0f, 720.0f};

  glm::vec2 size = kReference;  // pixels

  // Screen pixels per reference pixel.
  float scale() const { return std::max(std::min(size.x / kReference.x, size.y / kReference.y), 1e-6f); }
  // The whole screen in reference pixels: at least 1280x720.
  glm::vec2 referenceExtent() const { return size / scale(); }
  glm::vec2 toReference(glm::vec2 pixel) const { return pixel / scale(); }
  glm::vec2 toScreen(glm::vec2 reference) const { return reference * scale(); }
  // Input timelines give points on a 1280x720 picture of the screen, whatever its shape.
  // On a 1280x720 screen both ways leave the point as it is, so a recorded
  // pointer replays to the very same pixel.
  glm::vec2 timelineToScreen(glm::vec2 point) const { return size == kReference ? point : point / kReference * size; }
  glm::vec2 screenToTimeline(glm::vec2 pixel) const { return size == kReference ? pixel : pixel / size * kReference; }
};

}  // namespace outrider
