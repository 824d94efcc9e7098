/*
 * Builds the collision geometry of static scenery: triangle meshes, from a procedural shape or
 * given arrays, and height grids, from given samples or sampled from the Terrain on the same
 * object. Each geometry() call checks whether the cached mesh or grid still matches its source,
 * rebuilds it if not, and returns a ShapeGeometry that refers to the cached data. That data is
 * unscaled and the scale travels beside it, so a change of scale alone causes no rebuild. The
 * caches are mutable because geometry() and localHeight() are const yet may refresh them.
 */
#include "platform/physics/SceneryColliders.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "platform/core/ComponentDefinition.h"
#include "platform/core/SceneObject.h"
#include "platform/math/Math.h"
#include "platform/render/Terrain.h"

namespace outrider {

namespace {

// Lists the fields that describe the collider; the cached triangles are left out because
// geometry() derives them again from these.
const ComponentRegistration<MeshCollider> meshRegistration("MeshCollider", [](ComponentDefinition<MeshCollider>& d) {
  d.field("isTrigger", &MeshCollider::isTrigger);
  d.field("shape", &MeshCollider::shape);
  d.field("size", &MeshCollider::size);
  d.field("centre", &MeshCollider::centre);
  d.field("segments", &MeshCollider::segments);
  d.field("innerRatio", &MeshCollider::innerRatio);
  d.field("vertices", &MeshCollider::vertices);
  d.field("indices", &MeshCollider::indices);
});

const ComponentRegistration<TerrainCollider> terrainRegistration("TerrainCollider",
                                                                 [](ComponentDefinition<TerrainCollider>& d) {
                                                                   d.field("isTrigger", &TerrainCollider::isTrigger);
                                                                   d.field("followTerrain",
                                                                           &TerrainCollider::followTerrain);
                                                                   d.field("centre", &TerrainCollider::centre);
                                                                   d.field("columns", &TerrainCollider::columns);
                                                                   d.field("rows", &TerrainCollider::rows);
                                                                   d.field("cellSize", &TerrainCollider::cellSize);
                                                                   d.field("heights", &TerrainCollider::heights);
                                                                 });

// Collects one shape's vertices and indices. Equal corners are not merged, so neighbouring faces
// may each bring their own copy.
struct Builder {
  TriangleMesh mesh;
  uint32_t vertex(glm::vec3 v) {
    mesh.vertices.push_back(v);
    return static_cast<uint32_t>(mesh.vertices.size() - 1);
  }
  // Faces the side cross(b - a, c - a) points to.
  void triangle(uint32_t a, uint32_t b, uint32_t c) { mesh.indices.insert(mesh.indices.end(), {a, b, c}); }
  // Takes the corners in order round the outline and cuts from a to c. Both halves keep the
  // winding, so listing the corners the other way round turns the face over.
  void quad(uint32_t a, uint32_t b, uint32_t c, uint32_t d) {
    triangle(a, b, c);
    triangle(a, c, d);
  }
};

// A point on a circle about the y axis. Angle 0 is +z and a quarter turn is +x, so around(2, kPi /
// 2, 1) is about (2, 1, 0); the windings below depend on this sense of rotation.
glm::vec3 around(float radius, float angle, float y) { return {radius * std::sin(angle), y, radius * std::cos(angle)}; }

}  // namespace

TriangleMesh proceduralTriangles(MeshColliderShape shape, glm::vec3 size, int segments, float innerRatio) {
  Builder b;
  // Fewer than 3 segments would enclose no area; the upper limit bounds the triangle count.
  int n = std::clamp(segments, 3, 256);
  glm::vec3 h = size * 0.5f;
  switch (shape) {
    case MeshColliderShape::None:
      break;
    case MeshColliderShape::Box: {
      uint32_t v[8];
      // Bits 0, 1 and 2 of the index pick the positive side in x, y and z: v[5], binary 101, is
      // the corner (+x, -y, +z).
      for (int i = 0; i < 8; ++i) v[i] = b.vertex({(i & 1) ? h.x : -h.x, (i & 2) ? h.y : -h.y, (i & 4) ? h.z : -h.z});
      b.quad(v[2], v[6], v[7], v[3]);  // +y
      b.quad(v[0], v[1], v[5], v[4]);  // -y
      b.quad(v[1], v[3], v[7], v[5]);  // +x
      b.quad(v[0], v[4], v[6], v[2]);  // -x
      b.quad(v[4], v[5], v[7], v[6]);  // +z
      b.quad(v[0], v[2], v[3], v[1]);  // -z
      break;
    }
    case MeshColliderShape::Plane:
      // C++ does not fix the order in which these arguments are evaluated, so the vertices may be
      // stored in another order than written. Each index still names its own corner, so the
      // winding holds.
      b.quad(b.vertex({-h.x, 0, -h.z}), b.vertex({-h.x, 0, h.z}), b.vertex({h.x, 0, h.z}), b.vertex({h.x, 0, -h.z}));
      break;
    case MeshColliderShape::Cylinder:
    case MeshColliderShape::Cone: {
      bool cone = shape == MeshColliderShape::Cone;
      float r = size.x * 0.5f;
      uint32_t top = b.vertex({0, h.y, 0}), bottom = b.vertex({0, -h.y, 0});
      for (int i = 0; i < n; ++i) {
        float a0 = 2.0f * kPi * static_cast<float>(i) / static_cast<float>(n);
        float a1 = 2.0f * kPi * static_cast<float>(i + 1) / static_cast<float>(n);
        // Each segment adds its own rim vertices: 16 segments give a cylinder 2 + 16 * 4 = 66
        // vertices and 64 triangles, a cone 34 vertices and 32 triangles.
        uint32_t b0 = b.vertex(around(r, a0, -h.y)), b1 = b.vertex(around(r, a1, -h.y));
        // b1 comes before b0 to face -y; the top fan below uses the opposite order to face +y.
        b.triangle(bottom, b1, b0);
        if (cone) {
          b.triangle(top, b0, b1);
        } else {
          uint32_t t0 = b.vertex(around(r, a0, h.y)), t1 = b.vertex(around(r, a1, h.y));
          b.triangle(top, t0, t1);
          b.quad(b0, b1, t1, t0);
        }
      }
      break;
    }
    case MeshColliderShape::Sphere: {
      float r = size.x * 0.5f;
      // At least 2, so that there is a ring between the poles: 16 segments give 8 rings, 3
      // segments give 2.
      int rings = std::max(2, n / 2);
      std::vector<uint32_t> grid;
      for (int ring = 0; ring <= rings; ++ring) {
        float polar = kPi * static_cast<float>(ring) / static_cast<float>(rings);
        // Column n repeats the position of column 0, so the quads below can use i + 1 without
        // wrapping. With 16 segments that is 9 * 17 = 153 vertices.
        for (int i = 0; i <= n; ++i)
          grid.push_back(b.vertex(around(
              r * std::sin(polar), 2.0f * kPi * static_cast<float>(i) / static_cast<float>(n), r * std::cos(polar))));
      }
      auto at = [&](int ring, int i) { return grid[static_cast<size_t>(ring * (n + 1) + i)]; };
      // At each pole one edge of the quad shrinks to a point, so one of its two triangles has
      // practically no area.
      for (int ring = 0; ring < rings; ++ring)
        for (int i = 0; i < n; ++i) b.quad(at(ring, i), at(ring + 1, i), at(ring + 1, i + 1), at(ring, i + 1));
      break;
    }
    case MeshColliderShape::Ring: {
      // Keeping the ratio below 1 leaves the ring some width; a ratio of 0 makes a full disc.
      float outer = size.x * 0.5f, inner = outer * std::clamp(innerRatio, 0.0f, 0.999f);
      for (int i = 0; i < n; ++i) {
        float a0 = 2.0f * kPi * static_cast<float>(i) / static_cast<float>(n);
        float a1 = 2.0f * kPi * static_cast<float>(i + 1) / static_cast<float>(n);
        b.quad(b.vertex(around(inner, a0, 0)), b.vertex(around(outer, a0, 0)), b.vertex(around(outer, a1, 0)),
               b.vertex(around(inner, a1, 0)));
      }
      break;
    }
  }
  // A member of a local variable is not moved implicitly on return; without std::move the arrays
  // would be copied.
  return std::move(b.mesh);
}

void MeshCollider::setTriangles(std::vector<glm::vec3> meshVertices, std::vector<int> meshIndices) {
  shape = MeshColliderShape::None;
  vertices = std::move(meshVertices);
  indices = std::move(meshIndices);
  // The new arrays may have the same addresses and lengths as the old ones, which geometry() would
  // take for no change, so the cache is dropped here.
  built_.reset();
}

ShapeGeometry MeshCollider::geometry(const glm::vec3& scale) const {
  bool same = built_ && builtShape_ == shape;
  // Arrays are compared by address and length, which costs the same for a mesh of any size; a
  // procedural shape is compared by the parameters it is made from.
  if (same && shape == MeshColliderShape::None)
    same = builtVertices_ == vertices.data() && builtIndices_ == indices.data() &&
           builtVertexCount_ == vertices.size() && builtIndexCount_ == indices.size();
  else if (same)
    same = builtSize_ == size && builtSegments_ == segments && builtInner_ == innerRatio;
  if (!same) {
    TriangleMesh mesh;
    if (shape == MeshColliderShape::None) {
      mesh.vertices = vertices;
      // Negative indices can only be mistakes; the world drops triangles naming missing vertices.
      for (int i : indices) mesh.indices.push_back(i < 0 ? UINT32_MAX : static_cast<uint32_t>(i));
    } else {
      mesh = proceduralTriangles(shape, size, segments, innerRatio);
    }
    // A rebuild makes a new mesh instead of altering the old one, so whoever still shares the old
    // one sees it unchanged.
    built_ = std::make_shared<const TriangleMesh>(std::move(mesh));
    builtShape_ = shape;
    builtSize_ = size;
    builtSegments_ = segments;
    builtInner_ = innerRatio;
    builtVertices_ = vertices.data();
    builtIndices_ = indices.data();
    builtVertexCount_ = vertices.size();
    builtIndexCount_ = indices.size();
  }
  ShapeGeometry g;
  g.kind = ShapeKind::Mesh;
  g.center = centre * scale;
  g.scale = scale;
  g.mesh = built_;
  return g;
}

// Stores the grid without checking it; localHeight() refuses one whose sample count is not columns
// * rows.
void TerrainCollider::setHeightGrid(int gridColumns, int gridRows, const glm::vec2& spacing,
                                    std::vector<float> gridHeights) {
  columns = gridColumns;
  rows = gridRows;
  cellSize = spacing;
  heights = std::move(gridHeights);
  built_.reset();
}

// Finds the cell under the point and interpolates on the plane of the triangle that covers it, so
// the result lies on the flat collision triangles, not on a smooth blend of four samples. Works in
// the object's unscaled units.
bool TerrainCollider::localHeight(float x, float z, float& height) const {
  if (followTerrain) takeTerrainGrid();
  const std::vector<float>& h = followTerrain && built_ ? built_->heights : heights;
  int cols = followTerrain && built_ ? built_->columns : columns,
      rowCount = followTerrain && built_ ? built_->rows : rows;
  glm::vec2 cell = followTerrain && built_ ? built_->cellSize : cellSize;
  if (cols < 2 || rowCount < 2 || h.size() != static_cast<size_t>(cols) * static_cast<size_t>(rowCount) ||
      !(cell.x > 0.0f) || !(cell.y > 0.0f))
    return false;
  const glm::vec3 start = followTerrain ? followedCentre_ : centre;
  // Position counted in cells: with start.x = -50 and cells 2 wide, x = -43 gives u = 3.5, so c =
  // 3 and fu = 0.5 below.
  float u = (x - start.x) / cell.x, v = (z - start.z) / cell.y;
  // Written as !(u >= 0) so that NaN is refused too, before the casts to int.
  if (!(u >= 0.0f) || !(v >= 0.0f) || u > static_cast<float>(cols - 1) || v > static_cast<float>(rowCount - 1))
    return false;
  // A point on the far edge belongs to the last cell: with 5 columns, u = 4 gives c = 3 and fu =
  // 1, so c + 1 stays inside the grid.
  int c = std::min(static_cast<int>(u), cols - 2), r = std::min(static_cast<int>(v), rowCount - 2);
  float fu = u - static_cast<float>(c), fv = v - static_cast<float>(r);
  auto at = [&](int cc, int rr) { return h[static_cast<size_t>(rr * cols + cc)]; };
  float h00 = at(c, r), h10 = at(c + 1, r), h01 = at(c, r + 1), h11 = at(c + 1, r + 1);
  float surface;
  // Example for an even cell with h00 = 0, h10 = 1, h01 = 2, h11 = 4, fu = 0.25, fv = 0.75: fv >=
  // fu, so the surface is 0 + (4 - 2) * 0.25 + (2 - 0) * 0.75 = 2.
  if (((c + r) & 1) == 0) {
    // Split from (0, 0) to (1, 1).
    surface = fv >= fu ? h00 + (h11 - h01) * fu + (h01 - h00) * fv : h00 + (h10 - h00) * fu + (h11 - h10) * fv;
  } else {
    // Split from (1, 0) to (0, 1).
    surface = fu + fv <= 1.0f ? h00 + (h10 - h00) * fu + (h01 - h00) * fv
                              : h11 + (h01 - h11) * (1.0f - fu) + (h10 - h11) * (1.0f - fv);
  }
  height = start.y + surface;
  return true;
}

// Brings built_ and followedCentre_ up to date with the Terrain, so it has to run before either is
// read. Without a Terrain, built_ is left empty.
void TerrainCollider::takeTerrainGrid() const {
  const Terrain* terrain = object().find<Terrain>();
  if (!terrain) {
    built_.reset();
    terrainKey_ = 0;
    return;
  }
  // What the drawn ground is made of: rebuild only when one of these changes.
  uint64_t key = 1469598103934665603ull;
  auto mix = [&key](uint64_t v) { key = (key ^ v) * 1099511628211ull; };
  // Uses the float's raw bits, so that even the smallest change of a setting alters the value
  // mixed in.
  auto bits = [](float f) {
    uint32_t u;
    std::memcpy(&u, &f, sizeof u);
    return static_cast<uint64_t>(u);
  };
  for (float v : {terrain->size.x, terrain->size.y, terrain->height, terrain->featureSize, terrain->flatRadius})
    mix(bits(v));
  for (int v : {terrain->cells, terrain->octaves, terrain->seed}) mix(static_cast<uint64_t>(static_cast<uint32_t>(v)));
  if (built_ && key == terrainKey_) return;
  const int n = std::clamp(terrain->cells, 1, 512);
  auto grid = std::make_shared<HeightGrid>();
  // n cells need n + 1 samples a side. A 100 wide terrain with 50 cells gets 51 columns 2 apart,
  // from -50 to 50; the upper limit of 512 cells means 513 * 513 = 263169 samples.
  grid->columns = grid->rows = n + 1;
  grid->cellSize = terrain->size / static_cast<float>(n);
  const glm::vec2 origin = -terrain->size * 0.5f;
  grid->heights.reserve(static_cast<size_t>(grid->columns) * static_cast<size_t>(grid->rows));
  for (int r = 0; r <= n; ++r)
    for (int c = 0; c <= n; ++c)
      grid->heights.push_back(terrain->localHeight(origin.x + grid->cellSize.x * static_cast<float>(c),
                                                   origin.y + grid->cellSize.y * static_cast<float>(r)));
  followedCentre_ = glm::vec3(origin.x, 0.0f, origin.y);
  built_ = std::move(grid);
  terrainKey_ = key;
}

ShapeGeometry TerrainCollider::geometry(const glm::vec3& scale) const {
  if (followTerrain) {
    takeTerrainGrid();
    ShapeGeometry g;
    g.kind = ShapeKind::HeightField;
    g.center = followedCentre_ * scale;
    g.scale = scale;
    // Null when the object has no Terrain.
    g.grid = built_;
    return g;
  }
  bool same = built_ && builtHeights_ == heights.data() && builtCount_ == heights.size() && builtColumns_ == columns &&
              builtRows_ == rows && builtCell_ == cellSize;
  if (!same) {
    auto grid = std::make_shared<HeightGrid>();
    grid->columns = columns;
    grid->rows = rows;
    grid->cellSize = cellSize;
    grid->heights = heights;
    built_ = std::move(grid);
    // built_ no longer holds the Terrain's grid. Were the old key kept, switching followTerrain
    // back on with an unchanged Terrain would take this grid for the Terrain's.
    terrainKey_ = 0;
    builtHeights_ = heights.data();
    builtCount_ = heights.size();
    builtColumns_ = columns;
    builtRows_ = rows;
    builtCell_ = cellSize;
  }
  ShapeGeometry g;
  g.kind = ShapeKind::HeightField;
  g.center = centre * scale;
  g.scale = scale;
  g.grid = built_;
  return g;
}

}  // namespace outrider
