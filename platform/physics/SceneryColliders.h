#pragma once
// Static scenery colliders: a triangle mesh (a procedural shape or vertex
// arrays) and a height field. They never move with a rigid body; moving their
// object moves them.

#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "platform/core/FieldCodec.h"
#include "platform/physics/Collider.h"

namespace outrider {

// The procedural shapes a mesh collider can be, sized like the drawn shapes:
// box its size; cylinder and cone diameter x, height y; sphere diameter x;
// plane x by z facing +y; ring outer diameter x (a flat annulus facing +y).
enum class MeshColliderShape : int32_t { None = 0, Box, Cylinder, Cone, Sphere, Plane, Ring };

template <>
struct EnumNames<MeshColliderShape> {
  static constexpr std::pair<MeshColliderShape, const char*> values[] = {
      {MeshColliderShape::None, "none"},         {MeshColliderShape::Box, "box"},
      {MeshColliderShape::Cylinder, "cylinder"}, {MeshColliderShape::Cone, "cone"},
      {MeshColliderShape::Sphere, "sphere"},     {MeshColliderShape::Plane, "plane"},
      {MeshColliderShape::Ring, "ring"}};
};

class MeshCollider : public Collider {
 public:
  MeshColliderShape shape = MeshColliderShape::None;
  glm::vec3 size{1.0f};
  glm::vec3 centre{0.0f};
  int segments = 16;        // around round shapes
  float innerRatio = 0.8f;  // ring: inner diameter as a fraction of the outer
  // Shape "None": triangles from these, three indices per triangle, each facing
  // the side cross(b - a, c - a) points to (the other side is not hit by rays).
  std::vector<glm::vec3> vertices;
  std::vector<int> indices;

  // Triangles made in code (a level's ground); replaces the fields above. Change
  // the arrays through this (the collider notices a new array, not an edit in place).
  void setTriangles(std::vector<glm::vec3> meshVertices, std::vector<int> meshIndices);

  ShapeGeometry geometry(const glm::vec3& scale) const override;

 private:
  // Built triangles are kept while the description that made them stays the same.
  mutable std::shared_ptr<const TriangleMesh> built_;
  mutable MeshColliderShape builtShape_ = MeshColliderShape::None;
  mutable glm::vec3 builtSize_{0.0f};
  mutable int builtSegments_ = 0;
  mutable float builtInner_ = 0.0f;
  mutable const void* builtVertices_ = nullptr;
  mutable const void* builtIndices_ = nullptr;
  mutable size_t builtVertexCount_ = 0, builtIndexCount_ = 0;
};

// Triangles of a procedural shape, centred on the origin, facing outwards.
TriangleMesh proceduralTriangles(MeshColliderShape shape, glm::vec3 size, int segments, float innerRatio);

// A height field: `columns` samples along x by `rows` along z, `heights` row by
// row, sample (c, r) at centre + (c * cellSize.x, height, r * cellSize.y). Each
// cell is split along the diagonal from its first sample where c + r is even,
// along the other one where it is odd (as the drawn Terrain is), so a grid
// taken from a Terrain is exactly the ground that is drawn.
class TerrainCollider : public Collider {
 public:
  // Take the grid from the Terrain on the same object (its size, cells and
  // heights), following it when it changes; the fields below are then ignored.
  bool followTerrain = false;
  glm::vec3 centre{0.0f};
  int columns = 0;
  int rows = 0;
  glm::vec2 cellSize{1.0f};
  std::vector<float> heights;

  // Change the grid through this (the collider notices a new array, not an edit in place).
  void setHeightGrid(int gridColumns, int gridRows, const glm::vec2& spacing, std::vector<float> gridHeights);
  // The height of the collision surface above the object's origin at a point of
  // its xz plane; false outside the grid or when the grid is incomplete.
  bool localHeight(float x, float z, float& height) const;

  ShapeGeometry geometry(const glm::vec3& scale) const override;

 private:
  void takeTerrainGrid() const;
  mutable std::shared_ptr<const HeightGrid> built_;
  mutable uint64_t terrainKey_ = 0;
  mutable glm::vec3 followedCentre_{0.0f};
  mutable const void* builtHeights_ = nullptr;
  mutable size_t builtCount_ = 0;
  mutable int builtColumns_ = 0, builtRows_ = 0;
  mutable glm::vec2 builtCell_{0.0f};
};

}  // namespace outrider
