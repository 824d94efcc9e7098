#pragma once
// Plain value types shared by the physics world and the components on top of it.

#include <cstdint>
#include <memory>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace outrider {

template <class S>
class StructDefinition;

// How a force given to a rigid body is applied. Forces and accelerations act
// over the step that follows; impulses and velocity changes act at once in it.
enum class ForceMode : int32_t { Force = 0, Impulse = 1, VelocityChange = 2, Acceleration = 3 };

// Rigid-body constraints as bit flags. Position freezes are along world axes,
// rotation freezes about the body's own axes (a bike that must not roll keeps
// its own forward axis locked however it is turned).
enum BodyConstraint : uint32_t {
  FreezeNone = 0,
  FreezePositionX = 1u << 0,
  FreezePositionY = 1u << 1,
  FreezePositionZ = 1u << 2,
  FreezeRotationX = 1u << 3,
  FreezeRotationY = 1u << 4,
  FreezeRotationZ = 1u << 5,
  FreezePosition = FreezePositionX | FreezePositionY | FreezePositionZ,
  FreezeRotation = FreezeRotationX | FreezeRotationY | FreezeRotationZ,
  FreezeAll = FreezePosition | FreezeRotation,
};

enum class ShapeKind : int32_t { Box = 0, Sphere = 1, Capsule = 2, Mesh = 3, HeightField = 4 };

// Static triangle soup, indices three per triangle.
struct TriangleMesh {
  std::vector<glm::vec3> vertices;
  std::vector<uint32_t> indices;
};

// A grid of heights: `columns` samples along x, `rows` along z, sample (c, r) at
// local (c * cellSize.x, heights[r * columns + c], r * cellSize.y).
struct HeightGrid {
  int columns = 0;
  int rows = 0;
  glm::vec2 cellSize{1.0f, 1.0f};
  std::vector<float> heights;
};

// What a collider is, in its owner's frame. Sizes are final (already scaled).
struct ShapeGeometry {
  ShapeKind kind = ShapeKind::Box;
  glm::vec3 center{0.0f};
  glm::vec3 size{1.0f};   // box: full extents
  float radius = 0.5f;    // sphere, capsule
  float height = 2.0f;    // capsule: end to end, caps included
  int axis = 1;           // capsule: 0 = x, 1 = y, 2 = z
  glm::vec3 scale{1.0f};  // mesh and height field only
  std::shared_ptr<const TriangleMesh> mesh;
  std::shared_ptr<const HeightGrid> grid;
};

// Two-piece friction curve of a wheel: a smooth rise from (0, 0) to the
// extremum with zero slope there, a smooth fall to the asymptote, flat beyond.
struct GripCurve {
  float extremumSlip = 0.4f;
  float extremumValue = 1.0f;
  float asymptoteSlip = 0.8f;
  float asymptoteValue = 0.5f;
  float stiffness = 1.0f;

  // Curve value (without stiffness) for a slip of either sign; odd in slip.
  float evaluate(float slip) const;
  static void describe(StructDefinition<GripCurve>& d);
};

// A wheel's suspension spring: force per metre of compression past the rest
// point, damping per metre per second, and where along the travel the wheel
// rests (0 fully extended, 1 fully compressed).
struct WheelSpring {
  float spring = 35000.0f;
  float damper = 4500.0f;
  float targetPosition = 0.5f;
  static void describe(StructDefinition<WheelSpring>& d);
};

}  // namespace outrider
