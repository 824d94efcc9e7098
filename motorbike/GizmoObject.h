#pragma once
// A marker for level editing: a cube of GSize in GColor at the object. The
// running game draws nothing for it.

#include <glm/glm.hpp>

#include "platform/core/Component.h"

namespace outrider {

class GizmoObject : public Component {
 public:
  glm::vec4 GColor{1.0f};
  float GSize = 1.0f;
};

}  // namespace outrider
