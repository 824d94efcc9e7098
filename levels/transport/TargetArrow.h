#pragma once
// The arrow that floats over the bike while a piece is carried and points at
// that piece's destination. It places itself in the world each frame rather
// than riding on the bike, so it neither leans nor pitches with it.

#include <glm/glm.hpp>

#include "platform/core/Component.h"

namespace outrider {

class TargetArrow : public Component {
 public:
  glm::vec3 arrowOffset{0.0f, 1.0f, 0.0f};
  Ref<SceneObject> bikeTransform;

  // Run-time state.
  Ref<SceneObject> target;
  bool hasTarget = false;

  void onFrame() override;

  void SetTarget(SceneObject* newTarget);
  void DisableTargetArrow();
};

}  // namespace outrider
