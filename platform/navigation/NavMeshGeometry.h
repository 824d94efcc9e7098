#pragma once
// Triangle soup the navigation mesh is built from. Each triangle faces the side
// its normal (b - a) x (c - a) points to; walkable ones count only where they face
// up within the slope limit, obstacle ones block and are never walked on.

#include <cstdint>
#include <vector>

#include <glm/glm.hpp>

namespace outrider {

enum class NavSurface : std::uint8_t { Walkable, Obstacle };

struct NavMeshGeometry {
  std::vector<glm::vec3> vertices;
  std::vector<int> indices;           // three per triangle
  std::vector<NavSurface> surfaces;   // one per triangle

  int triangleCount() const { return static_cast<int>(surfaces.size()); }
  bool empty() const { return surfaces.empty(); }

  void addTriangle(const glm::vec3& a, const glm::vec3& b, const glm::vec3& c, NavSurface surface);
  // Indexed triangles through a world matrix; a mirroring matrix keeps them facing out.
  void addMesh(const std::vector<glm::vec3>& meshVertices, const std::vector<int>& meshIndices,
               const glm::mat4& world, NavSurface surface);
  // A closed box of the given size around a local centre, faces pointing out.
  void addBox(const glm::mat4& world, const glm::vec3& centre, const glm::vec3& size, NavSurface surface);
  // A flat rectangle in the local x-z plane around a local centre, facing local +y.
  void addQuad(const glm::mat4& world, const glm::vec3& centre, const glm::vec2& size, NavSurface surface);
  // A height grid facing local +y: columns along x, rows along z, heights row by row
  // (columns * rows values), the first sample at the local origin.
  void addHeightGrid(const glm::mat4& world, int columns, int rows, const glm::vec2& spacing,
                     const std::vector<float>& heights, NavSurface surface);
  void append(const NavMeshGeometry& other);
};

}  // namespace outrider
