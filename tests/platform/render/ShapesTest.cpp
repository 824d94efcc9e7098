// Procedural shapes: closed, facing outwards, the size asked for.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "platform/render/Image.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshData.h"

namespace outrider {
namespace {

// Checks generated meshes by measuring their geometry on the CPU. Indices are read in threes, and
// the triangles they give are compared with the numbers the shape was built from. Basic shapes go
// through one table of cases; terrain is held against its height function, first with a face for
// every half cell and then with flat squares merged. The last tests cover joining meshes into
// parts, and the ids and versions that tell a copied or edited mesh apart.
struct ShapeCase {
  std::string name;
  std::function<MeshData()> make;
  glm::vec3 extents;
  bool closed;  // every face faces away from the centre
};

TEST(Shapes, AreTheirSizeAndFaceOutwards) {
  // Extents are half sizes measured from the centre: a box of 2 x 4 x 6 expects 1, 2, 3, and a
  // cylinder of height 3 expects 1.5 upwards.
  const std::vector<ShapeCase> cases = {
      {"box", [] { return shapes::box({2, 4, 6}); }, {1, 2, 3}, true},
      {"cylinder", [] { return shapes::cylinder(0.5f, 3, 12); }, {0.5f, 1.5f, 0.5f}, true},
      {"cone", [] { return shapes::cone(1, 2, 12); }, {1, 1, 1}, true},
      {"sphere", [] { return shapes::sphere(2, 16, 10); }, {2, 2, 2}, true},
      {"capsule", [] { return shapes::capsule(0.5f, 3, 12, 4); }, {0.5f, 1.5f, 0.5f}, true},
      {"plane", [] { return shapes::plane({10, 4}, {3, 2}); }, {5, 0, 2}, false},
      {"ring", [] { return shapes::ring(1, 2, 24); }, {2, 0, 2}, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const MeshData mesh = c.make();
    ASSERT_GT(mesh.triangleCount(), 0u);
    ASSERT_EQ(mesh.normals.size(), mesh.positions.size());
    ASSERT_EQ(mesh.uvs.size(), mesh.positions.size());
    const Bounds b = mesh.bounds();
    for (int i = 0; i < 3; ++i) {
      EXPECT_NEAR(b.extents()[i], c.extents[i], 0.02f) << "axis " << i;
      EXPECT_NEAR(b.centre()[i], 0.0f, 0.02f) << "axis " << i;
    }
    for (size_t t = 0; t < mesh.indices.size(); t += 3) {
      const glm::vec3 a = mesh.positions[mesh.indices[t]], p = mesh.positions[mesh.indices[t + 1]],
                      q = mesh.positions[mesh.indices[t + 2]];
      // A triangle without area has a zero cross product, which normalizes to NaN. No comparison
      // with NaN holds, so a degenerate face fails both checks below.
      const glm::vec3 n = glm::normalize(glm::cross(p - a, q - a));
      // The stored (flat) normal agrees with the winding that the renderer treats as front.
      EXPECT_GT(glm::dot(n, mesh.normals[mesh.indices[t]]), 0.999f);
      // The closed shapes are convex and centred on the origin, so the middle of a triangle is
      // itself a direction pointing outwards.
      const glm::vec3 outward = c.closed ? (a + p + q) / 3.0f : glm::vec3(0, 1, 0);
      EXPECT_GT(glm::dot(n, outward), 0.0f) << "triangle " << t / 3;
    }
  }
}

TEST(Shapes, TerrainFollowsTheHeightFunctionAndPaintsFaces) {
  auto height = [](float x, float z) { return 0.1f * x + 0.05f * z * z; };
  int painted = 0;
  const MeshData mesh = shapes::terrain({20, 10}, {10, 5}, height, [&](glm::vec3, glm::vec3 n) {
    ++painted;
    EXPECT_GT(n.y, 0.0f);
    return glm::vec4(0, 1, 0, 1);
  });
  // 10 x 5 cells of two triangles make 100, and the paint function runs once per triangle.
  EXPECT_EQ(mesh.triangleCount(), 100u);
  EXPECT_EQ(painted, 100);
  for (const auto& p : mesh.positions) EXPECT_NEAR(p.y, height(p.x, p.z), 1e-5f);
  for (const auto& n : mesh.normals) EXPECT_GT(n.y, 0.0f) << "faces up";
  EXPECT_EQ(mesh.colours.front(), glm::vec4(0, 1, 0, 1));
}

// Flat squares drawn as larger faces must leave the surface as it was: every
// corner on the height field, the patch covered once, no edge without its
// neighbour (a crack), and the patch's border in single cells so that the next
// patch, merged or not, meets it corner to corner.
TEST(Shapes, FlatTerrainTakesFewerFacesAndNoCracks) {
  struct Ground {
    std::string name;
    std::function<float(float, float)> height;
  };
  const std::vector<Ground> grounds = {
      {"flat", [](float, float) { return 0.0f; }},
      {"flat disc in hills", [](float x, float z) { return x * x + z * z < 900.0f ? 2.0f : 2.0f + 0.01f * x * z; }},
      {"two levels and a ramp", [](float x, float) { return x < -10.0f ? 0.0f : (x > 10.0f ? 3.0f : 0.15f * (x + 10.0f)); }},
      {"no flat cell", [](float x, float z) { return 0.1f * x + 0.05f * z * z; }},
  };
  struct Window {
    glm::ivec2 first, count;
  };
  const glm::vec2 size(80.0f, 80.0f);
  const glm::ivec2 cells(16, 16);
  const glm::vec2 cell = size / glm::vec2(cells);
  for (const Ground& ground : grounds) {
    // The second window starts at cell 3,5 and spans 7 x 9, so neither its start nor its size is a
    // multiple of the merge limit of 4.
    for (const Window& w : {Window{{0, 0}, {16, 16}}, Window{{3, 5}, {7, 9}}, Window{{8, 0}, {8, 8}}}) {
      SCOPED_TRACE(ground.name + " from " + std::to_string(w.first.x) + "," + std::to_string(w.first.y));
      const MeshData fine = shapes::terrainPatch(size, cells, w.first, w.count, ground.height, {}, 1);
      const MeshData merged = shapes::terrainPatch(size, cells, w.first, w.count, ground.height, {}, 4);
      // Equality is allowed because ground without a flat cell has nothing to merge.
      EXPECT_LE(merged.triangleCount(), fine.triangleCount());
      std::map<std::pair<std::array<float, 3>, std::array<float, 3>>, int> edges;
      auto key = [](glm::vec3 p) { return std::array<float, 3>{p.x, p.y, p.z}; };
      float area = 0.0f;
      for (size_t t = 0; t < merged.indices.size(); t += 3) {
        const glm::vec3 a = merged.positions[merged.indices[t]], b = merged.positions[merged.indices[t + 1]],
                        c = merged.positions[merged.indices[t + 2]];
        const glm::vec3 n = glm::cross(b - a, c - a);
        EXPECT_GT(n.y, 0.0f) << "faces up, wound as the renderer's front";
        // The cross product's y is twice the triangle's area projected on the ground. The 7 x 9
        // window of 5 x 5 cells must add up to 1575.
        area += 0.5f * n.y;  // the area seen from above
        // Neighbouring triangles walk a shared edge in opposite directions, so minmax puts its
        // ends in one order. The keys are compared exactly: corners that differ by a rounding
        // error count as separate edges.
        for (auto [p, q] : {std::pair{a, b}, std::pair{b, c}, std::pair{c, a}})
          ++edges[std::minmax(key(p), key(q))];
      }
      for (const glm::vec3& p : merged.positions) EXPECT_NEAR(p.y, ground.height(p.x, p.z), 1e-5f);
      EXPECT_NEAR(area, float(w.count.x * w.count.y) * cell.x * cell.y, 1e-2f) << "covered once";
      // The y of these corners holds a world z. For the window at 3,5 they come to -25,-15 and
      // 10,30.
      const glm::vec2 lo = -size * 0.5f + cell * glm::vec2(w.first), hi = lo + cell * glm::vec2(w.count);
      for (const auto& [edge, uses] : edges) {
        const glm::vec3 p(edge.first[0], edge.first[1], edge.first[2]), q(edge.second[0], edge.second[1], edge.second[2]);
        ASSERT_LE(uses, 2);
        // An edge used once must lie on the border. Where a face with a side of 20 met cells with
        // sides of 5 without sharing their corners, the long edge and the short ones would all be
        // counted once inside the patch.
        if (uses == 2) continue;
        const bool alongX = p.z == q.z && (p.z == lo.y || p.z == hi.y);
        const bool alongZ = p.x == q.x && (p.x == lo.x || p.x == hi.x);
        EXPECT_TRUE(alongX || alongZ) << "an open edge inside the patch: a crack";
        EXPECT_NEAR(glm::length(glm::vec2(q.x - p.x, q.z - p.z)), cell.x, 1e-4f) << "the border keeps every corner";
      }
    }
  }
  // A flat 8 x 8 patch is four faces of 4 x 4 cells, each painted once.
  int painted = 0;
  const MeshData flat = shapes::terrainPatch(size, cells, {0, 0}, {8, 8}, [](float, float) { return 1.0f; },
                                             [&](glm::vec3, glm::vec3 n) {
                                               ++painted;
                                               EXPECT_EQ(n, glm::vec3(0, 1, 0));
                                               return glm::vec4(1);
                                             },
                                             4);
  EXPECT_EQ(painted, 4);
  // Unmerged, 64 cells take 128 triangles. Four faces cannot shrink to two triangles each, because
  // the border keeps 32 single-cell edges and eight triangles have only 24.
  EXPECT_LT(flat.triangleCount(), 128u / 2);
  // A square never outgrows the patch, however large the limit asked for.
  const auto level = [](float, float) { return 0.0f; };
  EXPECT_EQ(shapes::terrainPatch(size, cells, {0, 0}, {8, 8}, level, {}, 1 << 30).triangleCount(),
            shapes::terrainPatch(size, cells, {0, 0}, {8, 8}, level, {}, 8).triangleCount());
}

TEST(Shapes, AppendingKeepsPartsForSeparateMaterials) {
  MeshData mesh = shapes::box();
  // Taken before the append, which makes the index list longer.
  const auto boxIndices = static_cast<uint32_t>(mesh.indices.size());
  mesh.append(shapes::sphere(), true);
  ASSERT_EQ(mesh.parts.size(), 2u);
  EXPECT_EQ(mesh.parts[0].firstIndex, 0u);
  EXPECT_EQ(mesh.parts[0].indexCount, boxIndices);
  EXPECT_EQ(mesh.parts[1].firstIndex, boxIndices);
  EXPECT_EQ(mesh.parts[1].firstIndex + mesh.parts[1].indexCount, mesh.indices.size());
  for (uint32_t i : mesh.indices) EXPECT_LT(i, mesh.positions.size());
}

TEST(Shapes, CopiedMeshesAndImagesAreNewToCaches) {
  Mesh a{shapes::box()};
  Mesh b = a;
  EXPECT_NE(a.id(), b.id());
  const uint32_t version = a.version();
  a.setVertices({{0, 0, 0}});
  EXPECT_NE(a.version(), version);
  // The bounds must follow the new vertices: a single point has no extent.
  EXPECT_EQ(a.bounds().extents(), glm::vec3(0.0f));
  Image i(2, 2), j = i;
  EXPECT_NE(i.id(), j.id());
}

}  // namespace
}  // namespace outrider
