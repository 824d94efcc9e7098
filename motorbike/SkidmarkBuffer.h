#pragma once
// The ring buffer of skid-mark sections and the ribbon mesh built from it.
// Sections are numbered in the order they were added; a section links to the
// number of the previous section of its streak, and each linked pair is one quad.

#include <cstdint>
#include <vector>

#include <glm/glm.hpp>

#include "platform/core/StructDefinition.h"

namespace outrider {

struct markSection {
  glm::vec3 pos{0.0f};
  glm::vec3 normal{0.0f};
  glm::vec4 tangent{0.0f};
  glm::vec3 posl{0.0f};
  glm::vec3 posr{0.0f};
  float intensity = 0.0f;
  int32_t lastIndex = 0;
  static void describe(StructDefinition<markSection>& d);
};

// Vertex arrays of the ribbon, in the order they are handed to the mesh.
struct SkidmarkMesh {
  std::vector<glm::vec3> vertices;
  std::vector<glm::vec3> normals;
  std::vector<glm::vec4> tangents;
  std::vector<uint32_t> triangles;
  std::vector<glm::vec4> colours;
  std::vector<glm::vec2> uvs;
};

struct SkidmarkLayout {
  int32_t maxMarks = 1024;
  float markWidth = 0.275f;
  float groundOffset = 0.02f;
};

// Adds one section to `sections` (maxMarks slots); returns its number, or -1
// when the intensity is negative and nothing is added.
int32_t addSkidMark(std::vector<markSection>& sections, int32_t& numMarks, const SkidmarkLayout& layout,
                    const glm::vec3& pos, const glm::vec3& normal, float intensity, int32_t lastIndex);

// Rebuilds the ribbon from scratch: one quad per section whose predecessor is
// still in the buffer.
void buildSkidmarkMesh(const std::vector<markSection>& sections, int32_t numMarks, int32_t maxMarks,
                       SkidmarkMesh& mesh);

}  // namespace outrider
