#pragma once
// Slides a range target to and fro along a line, so the guns can be tried on
// something that moves.

#include <glm/glm.hpp>

#include "platform/core/Component.h"

namespace outrider {

class TargetMover : public Component {
 public:
  glm::vec3 travel{8.0f, 0.0f, 0.0f};  // metres from the start to the far end, in the parent's axes
  float period = 4.0f;                 // seconds there and back

  void onCreate() override;
  void onFrame() override;

 private:
  glm::vec3 start_{0.0f};
  float time_ = 0.0f;
};

}  // namespace outrider
