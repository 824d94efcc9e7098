#pragma once
// The step and the shapes the plain physics world tests build their bodies from.

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/physics/SimWorld.h"

namespace outrider::physics {

constexpr float kStep = 0.02f;
const glm::quat kNoTurn(1.0f, 0.0f, 0.0f, 0.0f);

inline ShapeGeometry box(glm::vec3 size, glm::vec3 center = glm::vec3(0.0f)) {
  ShapeGeometry g;
  g.kind = ShapeKind::Box;
  g.size = size;
  g.center = center;
  return g;
}

inline ShapeGeometry sphere(float radius) {
  ShapeGeometry g;
  g.kind = ShapeKind::Sphere;
  g.radius = radius;
  return g;
}

}  // namespace outrider::physics
