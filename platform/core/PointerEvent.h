#pragma once

#include <glm/glm.hpp>

namespace outrider {

// One pointer (the mouse is pointer 0, each touch finger its own id) over a control.
struct PointerEvent {
  int pointerId = 0;
  glm::vec2 position{0.0f};  // reference pixels, 1280x720, origin top-left
};

}  // namespace outrider
