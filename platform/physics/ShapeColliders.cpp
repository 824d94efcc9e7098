/*
 * Turns box, sphere and capsule colliders into ShapeGeometry with the object's scale already
 * applied, so the result carries final sizes. For each collider geometry() builds the description,
 * and wouldBuild() tells whether building again would give the same one. The two have to use the
 * same arithmetic, because wouldBuild() compares floats exactly; sphere and capsule share a helper
 * for this.
 */
#include "platform/physics/ShapeColliders.h"

#include <algorithm>
#include <cmath>

#include "platform/core/ComponentDefinition.h"

namespace outrider {

namespace {

// Compares magnitudes, so a mirrored (negative) scale counts by its size.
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
  // A mirroring scale moves the centre across but must not make the size negative: centre (0.5, 0,
  // 0) and size (1, 2, 1) at scale (-2, 1, 1) give centre (-1, 0, 0) and size (2, 2, 1).
  g.size = glm::abs(size * scale);
  return g;
}

// The fields a kind does not use keep their initial values in what it builds,
// so only the used ones are compared.
bool BoxCollider::wouldBuild(const ShapeGeometry& built, const glm::vec3& scale) const {
  return built.kind == ShapeKind::Box && built.center == centre * scale && built.size == glm::abs(size * scale);
}

// A sphere stays round under uneven scale by following the largest axis: radius 0.5 at scale (1,
// -3, 2) becomes 1.5.
float SphereCollider::scaledRadius(const glm::vec3& scale) const {
  return std::fabs(radius) * std::max(largest(scale.x, scale.y), std::fabs(scale.z));
}

ShapeGeometry SphereCollider::geometry(const glm::vec3& scale) const {
  ShapeGeometry g;
  g.kind = ShapeKind::Sphere;
  g.center = centre * scale;
  g.radius = scaledRadius(scale);
  return g;
}

bool SphereCollider::wouldBuild(const ShapeGeometry& built, const glm::vec3& scale) const {
  return built.kind == ShapeKind::Sphere && built.center == centre * scale && built.radius == scaledRadius(scale);
}

namespace {

// Capsule measurements after scaling, shared by geometry() and wouldBuild().
struct CapsuleSize {
  int axis;
  float radius;
  float height;
};

// Along y, radius 0.5 and height 2 at scale (2, 3, 1) give radius 1 and height 6. The height is
// not raised to fit the caps: scale (4, 1, 1) gives radius 2 but height 2.
CapsuleSize capsuleSize(CapsuleAxis axis, float radius, float height, const glm::vec3& scale) {
  CapsuleSize c;
  // An axis value outside the enum is clamped, since it indexes scale below.
  c.axis = std::clamp(static_cast<int>(axis), 0, 2);
  // The radius follows the larger of the two cross axes, the height its own axis.
  float across = c.axis == 0   ? largest(scale.y, scale.z)
                 : c.axis == 1 ? largest(scale.x, scale.z)
                               : largest(scale.x, scale.y);
  c.radius = std::fabs(radius) * across;
  c.height = std::fabs(height * scale[c.axis]);
  return c;
}

}  // namespace

ShapeGeometry CapsuleCollider::geometry(const glm::vec3& scale) const {
  const CapsuleSize c = capsuleSize(axis, radius, height, scale);
  ShapeGeometry g;
  g.kind = ShapeKind::Capsule;
  g.center = centre * scale;
  g.axis = c.axis;
  g.radius = c.radius;
  g.height = c.height;
  return g;
}

// Any value geometry() starts to set from the fields must be compared here too, or a change to it
// would go unnoticed.
bool CapsuleCollider::wouldBuild(const ShapeGeometry& built, const glm::vec3& scale) const {
  const CapsuleSize c = capsuleSize(axis, radius, height, scale);
  return built.kind == ShapeKind::Capsule && built.center == centre * scale && built.axis == c.axis &&
         built.radius == c.radius && built.height == c.height;
}

}  // namespace outrider
