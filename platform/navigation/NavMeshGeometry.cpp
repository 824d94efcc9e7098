/*
 * Turns boxes, quads, height grids and indexed meshes into one triangle list for the navigation
 * mesh build. The shape builders make local corners and indices and pass them to addMesh, which
 * transforms, checks and re-bases them; addTriangle and append write to the lists directly,
 * without a transform. Each entry in surfaces goes with three in indices, and triangleCount and
 * empty rely on surfaces alone.
 */
#include "platform/navigation/NavMeshGeometry.h"

#include <array>

namespace outrider {

namespace {

glm::vec3 transformed(const glm::mat4& world, const glm::vec3& p) { return glm::vec3(world * glm::vec4(p, 1.0f)); }

// A negative determinant means an odd number of axes is flipped, as with scale (-1, 1, 1); two
// flipped axes amount to a rotation and give false.
bool mirrors(const glm::mat4& world) { return glm::determinant(glm::mat3(world)) < 0.0f; }

}  // namespace

void NavMeshGeometry::addTriangle(const glm::vec3& a, const glm::vec3& b, const glm::vec3& c, NavSurface surface) {
  const int base = static_cast<int>(vertices.size());
  vertices.insert(vertices.end(), {a, b, c});
  indices.insert(indices.end(), {base, base + 1, base + 2});
  surfaces.push_back(surface);
}

void NavMeshGeometry::addMesh(const std::vector<glm::vec3>& meshVertices, const std::vector<int>& meshIndices,
                              const glm::mat4& world, NavSurface surface) {
  // Taken before the vertices go in, so it offsets this mesh's indices: with 8 vertices already
  // stored, triangle 0, 1, 2 becomes 8, 9, 10, or 8, 10, 9 under a mirroring matrix.
  const int base = static_cast<int>(vertices.size());
  for (const glm::vec3& v : meshVertices) vertices.push_back(transformed(world, v));
  const bool flip = mirrors(world);
  const int count = static_cast<int>(meshVertices.size());
  // Leftover indices that fill no triangle are ignored. Adding to i, not subtracting from the
  // unsigned size, keeps an empty list from wrapping round.
  for (std::size_t i = 0; i + 2 < meshIndices.size(); i += 3) {
    const int a = meshIndices[i], b = meshIndices[i + 1], c = meshIndices[i + 2];
    if (a < 0 || b < 0 || c < 0 || a >= count || b >= count || c >= count) continue;
    indices.insert(indices.end(), {base + a, base + (flip ? c : b), base + (flip ? b : c)});
    surfaces.push_back(surface);
  }
}

void NavMeshGeometry::addBox(const glm::mat4& world, const glm::vec3& centre, const glm::vec3& size,
                             NavSurface surface) {
  const glm::vec3 h = size * 0.5f;
  std::vector<glm::vec3> corners;
  // Bits 0, 1 and 2 of i pick the side in x, y and z, so corner 5 is (+x, -y, +z); the face table
  // depends on this numbering.
  for (int i = 0; i < 8; ++i)
    corners.push_back(centre + glm::vec3((i & 1) ? h.x : -h.x, (i & 2) ? h.y : -h.y, (i & 4) ? h.z : -h.z));
  // Two triangles per face, each wound so its normal points out of the box.
  static const std::vector<int> faces = {
      0, 4, 6, 0, 6, 2,  // -x
      1, 3, 7, 1, 7, 5,  // +x
      0, 1, 5, 0, 5, 4,  // -y
      2, 6, 7, 2, 7, 3,  // +y
      0, 2, 3, 0, 3, 1,  // -z
      4, 5, 7, 4, 7, 6,  // +z
  };
  addMesh(corners, faces, world, surface);
}

void NavMeshGeometry::addQuad(const glm::mat4& world, const glm::vec3& centre, const glm::vec2& size,
                              NavSurface surface) {
  const glm::vec2 h = size * 0.5f;
  const std::vector<glm::vec3> corners = {centre + glm::vec3(-h.x, 0, -h.y), centre + glm::vec3(h.x, 0, -h.y),
                                          centre + glm::vec3(h.x, 0, h.y), centre + glm::vec3(-h.x, 0, h.y)};
  addMesh(corners, {0, 2, 1, 0, 3, 2}, world, surface);
}

void NavMeshGeometry::addHeightGrid(const glm::mat4& world, int columns, int rows, const glm::vec2& spacing,
                                    const std::vector<float>& heights, NavSurface surface) {
  if (columns < 2 || rows < 2 || heights.size() < static_cast<std::size_t>(columns) * rows) return;
  std::vector<glm::vec3> points;
  points.reserve(static_cast<std::size_t>(columns) * rows);
  for (int r = 0; r < rows; ++r)
    for (int c = 0; c < columns; ++c)
      points.emplace_back(c * spacing.x, heights[static_cast<std::size_t>(r) * columns + c], r * spacing.y);
  std::vector<int> grid;
  grid.reserve(static_cast<std::size_t>(columns - 1) * (rows - 1) * 6);
  for (int r = 0; r + 1 < rows; ++r) {
    for (int c = 0; c + 1 < columns; ++c) {
      const int i = r * columns + c;
      // Both triangles of a cell face +y: in a grid 3 columns wide, cell 0 gives 0, 3, 1 and 1, 3,
      // 4.
      grid.insert(grid.end(), {i, i + columns, i + 1, i + 1, i + columns, i + columns + 1});
    }
  }
  addMesh(points, grid, world, surface);
}

void NavMeshGeometry::append(const NavMeshGeometry& other) {
  const int base = static_cast<int>(vertices.size());
  vertices.insert(vertices.end(), other.vertices.begin(), other.vertices.end());
  for (int i : other.indices) indices.push_back(base + i);
  surfaces.insert(surfaces.end(), other.surfaces.begin(), other.surfaces.end());
}

}  // namespace outrider
