#include "platform/physics/ShapeColliders.h"

#include <algorithm>
#include <cmath>

#include "platform/core/ComponentDefinition.h"

namespace outrider {

namespace {

float largest(float a, float b) { return std::max(std::fabs(a), std::fabs(b)); }

const ComponentRegistration<BoxCollider> boxRegistration("BoxCollider", [](ComponentDefinition<BoxCollider>& d) {
  d.field("isTrigger", &BoxCollider::isTrigger);
  d.field("centre", &BoxCollider::centre);
  d.field("size", &BoxCollider::size);
});

const ComponentRegistration<SphereCollider> sphereRegistration("SphereCollider",
                                                               [](ComponentDefinition<SphereCollider>& d) {
                                                                 d.field("isTrigger", &SphereCollider::isTrigger);
                                                                 d.field("centre", &SphereCollider::centre);
                                                                 d.field("radius", &SphereCollider::radius);
                                                               });

const ComponentRegistration<CapsuleCollider> capsuleRegistration("CapsuleCollider",
                                                                 [](ComponentDefinition<CapsuleCollider>& d) {
                                                                   d.field("isTrigger", &CapsuleCollider::isTrigger);
                                                                   d.field("centre", &CapsuleCollider::centre);
                                                                   d.field("radius", &CapsuleCollider::radius);
                                                                   d.field("height", &CapsuleCollider::height);
                                                                   d.field("axis", &CapsuleCollider::axis);
                                                                 });

}  // namespace

ShapeGeometry BoxCollider::geometry(const glm::vec3& scale) const {
  ShapeGeometry g;
  g.kind = ShapeKind::Box;
  g.center = centre * scale;
  g.size = glm::abs(size * scale);
  return g;
}

ShapeGeometry SphereCollider::geometry(const glm::vec3& scale) const {
  ShapeGeometry g;
  g.kind = ShapeKind::Sphere;
  g.center = centre * scale;
  g.radius = std::fabs(radius) * std::max(largest(scale.x, scale.y), std::fabs(scale.z));
  return g;
}

ShapeGeometry CapsuleCollider::geometry(const glm::vec3& scale) const {
  ShapeGeometry g;
  g.kind = ShapeKind::Capsule;
  g.center = centre * scale;
  g.axis = std::clamp(static_cast<int>(axis), 0, 2);
  // The radius follows the larger of the two cross axes, the height its own axis.
  float across = g.axis == 0   ? largest(scale.y, scale.z)
                 : g.axis == 1 ? largest(scale.x, scale.z)
                               : largest(scale.x, scale.y);
  g.radius = std::fabs(radius) * across;
  g.height = std::fabs(height * scale[g.axis]);
  return g;
}

}  // namespace outrider
