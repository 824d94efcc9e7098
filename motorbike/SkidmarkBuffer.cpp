/*
 * Stores skid marks in a ring of sections and builds a ribbon mesh from them. Each section has a
 * running number, whose remainder by maxMarks is its slot, and links to its predecessor by that
 * number. A caller passes the number returned by addSkidMark as the next lastIndex to continue a
 * streak, or -1 to start one. buildSkidmarkMesh then draws one quad per usable link.
 */
#include "motorbike/SkidmarkBuffer.h"

#include <algorithm>

namespace outrider {

void markSection::describe(StructDefinition<markSection>& d) {
  d.field("pos", &markSection::pos);
  d.field("normal", &markSection::normal);
  d.field("tangent", &markSection::tangent);
  d.field("posl", &markSection::posl);
  d.field("posr", &markSection::posr);
  d.field("intensity", &markSection::intensity);
  d.field("lastIndex", &markSection::lastIndex);
}

namespace {
// With 1024 slots, number 1030 maps to slot 6. The correction for negative remainders turns -1
// into 1023.
size_t slotOf(int32_t number, int32_t maxMarks) {
  int32_t slot = number % maxMarks;
  return static_cast<size_t>(slot < 0 ? slot + maxMarks : slot);
}
}  // namespace

int32_t addSkidMark(std::vector<markSection>& sections, int32_t& numMarks, const SkidmarkLayout& layout,
                    const glm::vec3& pos, const glm::vec3& normal, float intensity, int32_t lastIndex) {
  // Refused input returns -1 and uses up no number. As a lastIndex, that same -1 starts a new
  // streak.
  if (layout.maxMarks <= 0 || sections.size() < static_cast<size_t>(layout.maxMarks)) return -1;
  intensity = std::min(intensity, 1.0f);
  if (intensity < 0.0f) return -1;
  markSection& c = sections[slotOf(numMarks, layout.maxMarks)];
  c.pos = pos + normal * layout.groundOffset;
  c.normal = normal;
  c.intensity = intensity;
  c.lastIndex = lastIndex;
  if (lastIndex != -1) {
    markSection& p = sections[slotOf(lastIndex, layout.maxMarks)];
    // The cross product points sideways, at right angles to both the travel direction and the
    // surface normal.
    glm::vec3 side = glm::cross(c.pos - p.pos, normal);
    // Two sections on one spot (or one straight above the other) have no side
    // of their own: keep the predecessor's, so the ribbon never gets NaN edges.
    const float length = glm::length(side);
    if (length > 1e-6f)
      side /= length;
    else
      side = glm::length(glm::vec3(p.tangent)) > 0.0f ? glm::vec3(p.tangent) : glm::vec3(1, 0, 0);
    const glm::vec3 half = side * layout.markWidth * 0.5f;
    c.posl = c.pos + half;
    c.posr = c.pos - half;
    c.tangent = glm::vec4(side, 1.0f);
    if (p.lastIndex == -1) {
      // The streak's first section takes its edges from the second's position.
      p.tangent = c.tangent;
      p.posl = c.pos + half;
      p.posr = c.pos - half;
    }
  }
  // Returns the running number, not the slot, because the mesh builder needs it to tell how old a
  // link is.
  return numMarks++;
}

void buildSkidmarkMesh(const std::vector<markSection>& sections, int32_t numMarks, int32_t maxMarks,
                       SkidmarkMesh& mesh) {
  mesh = SkidmarkMesh{};
  if (maxMarks <= 0) return;
  // Until the ring has filled, only the first numMarks slots hold sections.
  const int32_t limit = std::min({numMarks, maxMarks, static_cast<int32_t>(sections.size())});
  // Leaves out streak starts and links to overwritten predecessors. With 4 slots and numMarks at
  // 10, numbers 6 to 9 are stored and only links to 7 or later pass.
  auto drawn = [&](const markSection& c) { return c.lastIndex != -1 && c.lastIndex > numMarks - maxMarks; };
  size_t segments = 0;
  for (int32_t i = 0; i < limit; ++i)
    if (drawn(sections[static_cast<size_t>(i)])) ++segments;
  // Counting first lets the arrays be sized once: four vertices and six indices per quad.
  mesh.vertices.resize(segments * 4);
  mesh.normals.resize(segments * 4);
  mesh.tangents.resize(segments * 4);
  mesh.colours.resize(segments * 4);
  mesh.uvs.resize(segments * 4);
  mesh.triangles.resize(segments * 6);
  size_t segment = 0;
  for (int32_t i = 0; i < limit; ++i) {
    const markSection& c = sections[static_cast<size_t>(i)];
    if (!drawn(c)) continue;
    const markSection& p = sections[slotOf(c.lastIndex, maxMarks)];
    const size_t b = segment * 4;
    mesh.vertices[b] = p.posl;
    mesh.vertices[b + 1] = p.posr;
    mesh.vertices[b + 2] = c.posl;
    mesh.vertices[b + 3] = c.posr;
    mesh.normals[b] = mesh.normals[b + 1] = p.normal;
    mesh.normals[b + 2] = mesh.normals[b + 3] = c.normal;
    mesh.tangents[b] = mesh.tangents[b + 1] = p.tangent;
    mesh.tangents[b + 2] = mesh.tangents[b + 3] = c.tangent;
    // The colour is black, with the intensity in alpha, so a mark fades smoothly between its two
    // sections.
    mesh.colours[b] = mesh.colours[b + 1] = glm::vec4(0, 0, 0, p.intensity);
    mesh.colours[b + 2] = mesh.colours[b + 3] = glm::vec4(0, 0, 0, c.intensity);
    mesh.uvs[b] = {0, 0};
    mesh.uvs[b + 1] = {1, 0};
    mesh.uvs[b + 2] = {0, 1};
    mesh.uvs[b + 3] = {1, 1};
    const uint32_t v = static_cast<uint32_t>(b);
    // Two triangles share the edge from v + 1 to v + 2 and wind the same way, so both face the
    // same side.
    const uint32_t tri[6] = {v, v + 2, v + 1, v + 2, v + 3, v + 1};
    std::copy(tri, tri + 6, mesh.triangles.begin() + static_cast<ptrdiff_t>(segment * 6));
    ++segment;
  }
}

}  // namespace outrider
