#pragma once
// Keeps a rear part of the drawn bike facing along its offset from a target
// (a drawn axle moved by the suspension, say).

#include <glm/glm.hpp>

#include "platform/core/Component.h"

namespace outrider {

class RearLookAt : public Component {
 public:
  Ref<SceneObject> target;
  glm::vec3 position{0.0f};  // offset added to the look direction
  void onFrame() override;
};

}  // namespace outrider
