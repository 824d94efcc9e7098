#pragma once
// The solid primitive colliders: box, sphere and capsule. Sizes are in the
// object's own units (its scale applies); `centre` offsets the shape from the
// object's origin.

#include <cstdint>
#include <utility>

#include "platform/core/FieldCodec.h"
#include "platform/physics/Collider.h"

namespace outrider {

class BoxCollider : public Collider {
 public:
  glm::vec3 centre{0.0f};
  glm::vec3 size{1.0f};

  ShapeGeometry geometry(const glm::vec3& scale) const override;
  bool wouldBuild(const ShapeGeometry& built, const glm::vec3& scale) const override;
};

class SphereCollider : public Collider {
 public:
  glm::vec3 centre{0.0f};
  float radius = 0.5f;

  ShapeGeometry geometry(const glm::vec3& scale) const override;
  bool wouldBuild(const ShapeGeometry& built, const glm::vec3& scale) const override;

 private:
  float scaledRadius(const glm::vec3& scale) const;
};

enum class CapsuleAxis : int32_t { X = 0, Y = 1, Z = 2 };

template <>
struct EnumNames<CapsuleAxis> {
  static constexpr std::pair<CapsuleAxis, const char*> values[] = {
      {CapsuleAxis::X, "x"}, {CapsuleAxis::Y, "y"}, {CapsuleAxis::Z, "z"}};
};

// Axis and centre may change at run time (a defeated enemy's body is laid down).
class CapsuleCollider : public Collider {
 public:
  glm::vec3 centre{0.0f};
  float radius = 0.5f;
  float height = 2.0f;  // end to end along the axis, caps included
  CapsuleAxis axis = CapsuleAxis::Y;

  ShapeGeometry geometry(const glm::vec3& scale) const override;
  bool wouldBuild(const ShapeGeometry& built, const glm::vec3& scale) const override;
};

}  // namespace outrider
