// Shapes drawn as one unit mesh stretched: the same surface as the shape built
// at its size (places, texture coordinates, light), or left at their size.

#include <gtest/gtest.h>

#include <string>

#include <glm/gtc/matrix_transform.hpp>

#include "platform/render/MeshView.h"

namespace outrider {
namespace {

struct StretchCase {
  std::string name;
  MeshShape shape;
  glm::vec3 size;
  int segments;
};

TEST(StretchedShapes, AreTheShapeBuiltAtItsSize) {
  // Sides that the shape ignores (a cylinder's z, a sphere's y and z) differ
  // from the ones it reads, so a stretch along the wrong side shows.
  const std::vector<StretchCase> cases = {
      {"long box", MeshShape::Box, {2, 0.5f, 7}, 12},
      {"thin box", MeshShape::Box, {0.01f, 3, 0.2f}, 12},
      {"flat cylinder", MeshShape::Cylinder, {3, 0.4f, 9}, 12},
      {"five-sided cone", MeshShape::Cone, {10, 5, 2}, 5},
      {"tall cone", MeshShape::Cone, {0.5f, 4, 0.5f}, 12},
      {"sphere", MeshShape::Sphere, {2.5f, 1, 7}, 10},
      {"plane", MeshShape::Plane, {30, 0.2f, 100}, 12},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const glm::vec3 stretch = unitStretch(c.shape, c.size);
    ASSERT_NE(stretch, glm::vec3(0.0f));
    const auto unitMesh = shapeMesh(c.shape, glm::vec3(1.0f), c.segments, 0.8f);
    const auto sizedMesh = shapeMesh(c.shape, c.size, c.segments, 0.8f);
    const MeshData &unit = unitMesh->data(), &sized = sizedMesh->data();
    ASSERT_EQ(unit.positions.size(), sized.positions.size());
    ASSERT_EQ(unit.indices, sized.indices);
    // Normals go through the stretch's inverse transpose, as the renderer's normal matrix does.
    const glm::mat3 normalMatrix = glm::transpose(glm::inverse(glm::mat3(glm::scale(glm::mat4(1.0f), stretch))));
    const float longest = std::max({c.size.x, c.size.y, c.size.z, 1.0f}), tolerance = 1e-5f * longest;
    for (size_t i = 0; i < unit.positions.size(); ++i) {
      const glm::vec3 placed = unit.positions[i] * stretch;
      for (int axis = 0; axis < 3; ++axis)
        ASSERT_NEAR(placed[axis], sized.positions[i][axis], tolerance) << "vertex " << i << " axis " << axis;
      ASSERT_EQ(unit.uvs[i], sized.uvs[i]) << "vertex " << i << ": a texture lies the same whatever the size";
    }
    // Faces are flat: one normal per triangle. A sliver at a sphere's pole has
    // no area to light, and its normal is rounding either way.
    for (size_t t = 0; t + 2 < sized.positions.size(); t += 3) {
      const glm::vec3* p = &sized.positions[t];
      if (glm::length(glm::cross(p[1] - p[0], p[2] - p[0])) < 1e-6f * longest * longest) continue;
      const glm::vec3 normal = glm::normalize(normalMatrix * unit.normals[t]);
      for (int axis = 0; axis < 3; ++axis)
        ASSERT_NEAR(normal[axis], sized.normals[t][axis], 1e-5f) << "triangle " << t / 3 << " axis " << axis;
    }
  }
}

TEST(StretchedShapes, ShapesAStretchWouldChangeOrBreakKeepTheirSize) {
  const std::vector<StretchCase> cases = {
      {"capsule: its caps would squash", MeshShape::Capsule, {1, 3, 1}, 12},
      {"ring", MeshShape::Ring, {4.2f, 1, 4.2f}, 32},
      {"box without height", MeshShape::Box, {2, 0, 2}, 12},
      {"box thinner than a hair", MeshShape::Box, {2, 1e-6f, 2}, 12},
      {"box turned inside out", MeshShape::Box, {2, -1, 2}, 12},
      {"plane without width", MeshShape::Plane, {0, 1, 5}, 12},
      {"cylinder without height", MeshShape::Cylinder, {1, 0, 1}, 12},
      {"no shape", MeshShape::None, {1, 1, 1}, 12},
  };
  for (const auto& c : cases) EXPECT_TRUE(unitStretch(c.shape, c.size) == glm::vec3(0.0f)) << c.name;
  // A plane's height and a sphere's other sides are not read: nothing there to break.
  EXPECT_TRUE(unitStretch(MeshShape::Plane, {3, 0, 4}) == glm::vec3(3, 1, 4));
  EXPECT_TRUE(unitStretch(MeshShape::Sphere, {2, 0, 0}) == glm::vec3(2));
}

}  // namespace
}  // namespace outrider
