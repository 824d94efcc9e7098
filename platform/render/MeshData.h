#pragma once
// A mesh on the CPU side: vertex arrays, triangle indices and the index ranges
// (parts) that each take one material of a mesh renderer.

#include <cstdint>
#include <functional>
#include <vector>

#include <glm/glm.hpp>

namespace outrider {

struct MeshPart {
  uint32_t firstIndex = 0;
  uint32_t indexCount = 0;
};

struct Bounds {
  glm::vec3 min{0.0f};
  glm::vec3 max{0.0f};
  glm::vec3 centre() const { return (min + max) * 0.5f; }
  glm::vec3 extents() const { return (max - min) * 0.5f; }
};

struct MeshData {
  std::vector<glm::vec3> positions;
  std::vector<glm::vec3> normals;   // one per position, or empty (then faces give them)
  std::vector<glm::vec4> tangents;  // kept for callers that hand them over; not used in shading
  std::vector<glm::vec4> colours;   // one per position, or empty (white)
  std::vector<glm::vec2> uvs;       // one per position, or empty (0, 0)
  std::vector<uint32_t> indices;    // three per triangle
  std::vector<MeshPart> parts;      // empty: one part with every index

  void clear() { *this = MeshData{}; }
  size_t vertexCount() const { return positions.size(); }
  size_t triangleCount() const { return indices.size() / 3; }
  std::vector<MeshPart> partsOrWhole() const;
  Bounds bounds() const;
  // Appends another mesh as a new part (keeps this mesh's parts).
  void append(const MeshData& other, bool asNewPart);
  // Face normals for meshes given without them (flat look: shared vertices average).
  void computeNormals();
};

// Procedural shapes, centred on the origin, flat-shaded (each face has its own
// vertices), wound clockwise seen from outside in the left-handed world
// (+x right, +y up, +z forward), i.e. cross(b - a, c - a) points outward.
namespace shapes {

MeshData box(glm::vec3 size = glm::vec3(1.0f));
// Axis along y.
MeshData cylinder(float radius = 0.5f, float height = 2.0f, int segments = 16);
MeshData cone(float radius = 0.5f, float height = 1.0f, int segments = 16);
MeshData sphere(float radius = 0.5f, int segments = 16, int rings = 10);
// Axis along y; height is the full length, caps included.
MeshData capsule(float radius = 0.5f, float height = 2.0f, int segments = 16, int capRings = 4);
// On the xz plane facing +y.
MeshData plane(glm::vec2 size = glm::vec2(10.0f), glm::ivec2 cells = glm::ivec2(1));
// A flat annulus on the xz plane facing +y (markers, target zones).
MeshData ring(float innerRadius = 0.4f, float outerRadius = 0.5f, int segments = 32);
// A height field over the xz rectangle of `size`, centred on the origin.
// `colour` (optional) paints each triangle from its centre and normal.
MeshData terrain(glm::vec2 size, glm::ivec2 cells, const std::function<float(float x, float z)>& height,
                 const std::function<glm::vec4(glm::vec3 position, glm::vec3 normal)>& colour = {});
// The cells [first, first + count) of that terrain, in the same coordinates: a
// large ground drawn as patches lets the renderer skip those out of view.
// Squares of up to `flatBlock` cells a side whose corners all lie at one height
// become one face, painted once from its centre: flat ground then costs a
// software rasteriser a few large triangles instead of rows of thin slivers
// towards the horizon. Where a square meets cells of another size or the
// patch's edge, its border keeps every cell corner, so no crack opens there.
MeshData terrainPatch(glm::vec2 size, glm::ivec2 cells, glm::ivec2 first, glm::ivec2 count,
                      const std::function<float(float x, float z)>& height,
                      const std::function<glm::vec4(glm::vec3 position, glm::vec3 normal)>& colour = {},
                      int flatBlock = 1);

}  // namespace shapes

}  // namespace outrider
