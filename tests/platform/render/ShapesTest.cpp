// Procedural shapes: closed, facing outwards, the size asked for.

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "platform/render/Image.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshData.h"

namespace outrider {
namespace {

struct ShapeCase {
  std::string name;
  std::function<MeshData()> make;
  glm::vec3 extents;
  bool closed;  // every face faces away from the centre
};

TEST(Shapes, AreTheirSizeAndFaceOutwards) {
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
      const glm::vec3 n = glm::normalize(glm::cross(p - a, q - a));
      // The stored (flat) normal agrees with the winding that the renderer treats as front.
      EXPECT_GT(glm::dot(n, mesh.normals[mesh.indices[t]]), 0.999f);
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
  EXPECT_EQ(mesh.triangleCount(), 100u);
  EXPECT_EQ(painted, 100);
  for (const auto& p : mesh.positions) EXPECT_NEAR(p.y, height(p.x, p.z), 1e-5f);
  for (const auto& n : mesh.normals) EXPECT_GT(n.y, 0.0f) << "faces up";
  EXPECT_EQ(mesh.colours.front(), glm::vec4(0, 1, 0, 1));
}

TEST(Shapes, AppendingKeepsPartsForSeparateMaterials) {
  MeshData mesh = shapes::box();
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
  EXPECT_EQ(a.bounds().extents(), glm::vec3(0.0f));
  Image i(2, 2), j = i;
  EXPECT_NE(i.id(), j.id());
}

}  // namespace
}  // namespace outrider
