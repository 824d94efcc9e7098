#include <cmath>

#include <gtest/gtest.h>

#include "motorbike/SkidmarkBuffer.h"

namespace outrider {
namespace {

class SkidmarkBufferTest : public ::testing::Test {
 protected:
  void reset(int32_t maxMarks) {
    layout.maxMarks = maxMarks;
    sections.assign(static_cast<size_t>(maxMarks), markSection{});
    numMarks = 0;
  }
  int32_t add(float z, float intensity, int32_t last) {
    return addSkidMark(sections, numMarks, layout, {0, 0, z}, {0, 1, 0}, intensity, last);
  }
  SkidmarkLayout layout;
  std::vector<markSection> sections;
  int32_t numMarks = 0;
};

TEST_F(SkidmarkBufferTest, IntensityIsCappedAtOneAndNegativeAddsNothing) {
  reset(8);
  struct Case {
    float slip, expected;
  };
  // The wheel passes half its sideways slip.
  for (const Case c : {Case{3, 1}, Case{1, 0.5f}, Case{1.2f, 0.6f}}) {
    int32_t number = add(0, c.slip * 0.5f, -1);
    EXPECT_FLOAT_EQ(sections[static_cast<size_t>(number)].intensity, c.expected);
  }
  EXPECT_EQ(add(0, -0.1f, -1), -1);
  EXPECT_EQ(numMarks, 3);
}

TEST_F(SkidmarkBufferTest, AStreaksFirstSectionDrawsNothingAndTheSecondJoinsBoth) {
  reset(16);
  SkidmarkMesh mesh;
  int32_t first = add(0, 0.4f, -1);
  buildSkidmarkMesh(sections, numMarks, layout.maxMarks, mesh);
  EXPECT_TRUE(mesh.vertices.empty());
  int32_t second = add(1, 0.8f, first);
  buildSkidmarkMesh(sections, numMarks, layout.maxMarks, mesh);
  ASSERT_EQ(mesh.vertices.size(), 4u);
  ASSERT_EQ(mesh.triangles.size(), 6u);
  // Lifted by the ground offset; side = cross(forward +z, up) = -x.
  const glm::vec3 c{0, 0.02f, 1};
  EXPECT_EQ(sections[static_cast<size_t>(second)].posl, c - glm::vec3(0.1375f, 0, 0));
  // The first section's edges come from the second's position.
  EXPECT_EQ(mesh.vertices[0], c - glm::vec3(0.1375f, 0, 0));
  EXPECT_EQ(mesh.vertices[1], c + glm::vec3(0.1375f, 0, 0));
  EXPECT_EQ(mesh.vertices[2], c - glm::vec3(0.1375f, 0, 0));
  EXPECT_EQ(mesh.tangents[0], glm::vec4(-1, 0, 0, 1));
  EXPECT_FLOAT_EQ(mesh.colours[0].a, 0.4f);
  EXPECT_FLOAT_EQ(mesh.colours[3].a, 0.8f);
  EXPECT_EQ(mesh.colours[3].r, 0.0f);
  EXPECT_EQ(mesh.uvs[3], glm::vec2(1, 1));
  EXPECT_EQ(mesh.triangles, (std::vector<uint32_t>{0, 2, 1, 2, 3, 1}));
  // A third section edges the second from its own position; the second keeps its own edges.
  add(2, 1, second);
  buildSkidmarkMesh(sections, numMarks, layout.maxMarks, mesh);
  ASSERT_EQ(mesh.vertices.size(), 8u);
  EXPECT_EQ(mesh.vertices[4], c - glm::vec3(0.1375f, 0, 0));
  EXPECT_EQ(mesh.triangles[6], 4u);
}

TEST_F(SkidmarkBufferTest, WrapReusesTheOldestSlotsAndDropsSegmentsReachingPastTheBuffer) {
  reset(4);
  int32_t last = -1;
  for (int i = 0; i < 4; ++i) last = add(static_cast<float>(i), 0.5f, last);
  SkidmarkMesh mesh;
  buildSkidmarkMesh(sections, numMarks, layout.maxMarks, mesh);
  // A segment is drawn while its predecessor's number is above numMarks - maxMarks:
  // with a full buffer of 0..3 that leaves 2 and 3.
  EXPECT_EQ(mesh.vertices.size(), 8u);
  // The fifth section goes to slot 0, over section 0.
  last = add(4, 0.5f, last);
  EXPECT_EQ(last, 4);
  EXPECT_FLOAT_EQ(sections[0].pos.z, 4.0f);
  buildSkidmarkMesh(sections, numMarks, layout.maxMarks, mesh);
  // Now 3 and 4 (slots 3 and 0); slot 0 comes first.
  EXPECT_EQ(mesh.vertices.size(), 8u);
  EXPECT_FLOAT_EQ(mesh.vertices[0].z, 3.02f - 0.02f);
  EXPECT_FLOAT_EQ(mesh.vertices[2].z, 4.0f);
}

TEST_F(SkidmarkBufferTest, ASectionOnTheSameSpotKeepsFiniteEdges) {
  reset(4);
  int32_t a = add(0, 0.5f, -1);
  int32_t b = add(1, 0.5f, a);
  add(1, 0.5f, b);
  SkidmarkMesh mesh;
  buildSkidmarkMesh(sections, numMarks, layout.maxMarks, mesh);
  for (const auto& v : mesh.vertices) EXPECT_TRUE(std::isfinite(v.x) && std::isfinite(v.z));
}

}  // namespace
}  // namespace outrider
