/*
 * Measures, joins and completes CPU meshes. The optional arrays must be either empty or as long as
 * `positions`, and append keeps that true when only one of the two meshes has them.
 */
#include "platform/render/MeshData.h"

#include <algorithm>
#include <limits>

namespace outrider {

// A mesh without indices still yields one part, with a count of 0.
std::vector<MeshPart> MeshData::partsOrWhole() const {
  if (!parts.empty()) return parts;
  return {MeshPart{0, static_cast<uint32_t>(indices.size())}};
}

Bounds MeshData::bounds() const {
  if (positions.empty()) return {};
  Bounds b{glm::vec3(std::numeric_limits<float>::max()), glm::vec3(std::numeric_limits<float>::lowest())};
  for (const auto& p : positions) {
    b.min = glm::min(b.min, p);
    b.max = glm::max(b.max, p);
  }
  return b;
}

void MeshData::append(const MeshData& other, bool asNewPart) {
  // Both sizes are taken before anything grows, since the new indices and the new part are offset
  // by them.
  const auto base = static_cast<uint32_t>(positions.size());
  const auto firstIndex = static_cast<uint32_t>(indices.size());
  // Pads whichever side lacks the array: 4 vertices without colours plus 3 with them give 4
  // whites, then the 3.
  auto fill = [&](auto& mine, const auto& theirs, auto value) {
    if (mine.empty() && theirs.empty()) return;
    mine.resize(base, value);
    if (theirs.empty()) mine.resize(base + other.positions.size(), value);
    else mine.insert(mine.end(), theirs.begin(), theirs.end());
  };
  fill(normals, other.normals, glm::vec3(0, 1, 0));
  fill(tangents, other.tangents, glm::vec4(1, 0, 0, 1));
  fill(colours, other.colours, glm::vec4(1.0f));
  fill(uvs, other.uvs, glm::vec2(0.0f));
  positions.insert(positions.end(), other.positions.begin(), other.positions.end());
  for (uint32_t i : other.indices) indices.push_back(base + i);
  if (asNewPart) {
    // Indices present before any part was recorded become a part of their own: 6 old and 3 new
    // give {0, 6} and {6, 3}.
    if (parts.empty() && firstIndex > 0) parts.push_back({0, firstIndex});
    parts.push_back({firstIndex, static_cast<uint32_t>(other.indices.size())});
  } else if (!parts.empty()) {
    parts.back().indexCount += static_cast<uint32_t>(other.indices.size());
  }
}

void MeshData::computeNormals() {
  normals.assign(positions.size(), glm::vec3(0.0f));
  for (size_t i = 0; i + 2 < indices.size(); i += 3) {
    const auto a = indices[i], b = indices[i + 1], c = indices[i + 2];
    if (a >= positions.size() || b >= positions.size() || c >= positions.size()) continue;
    // Left unnormalised: its length is twice the triangle's area, so larger faces weigh more in a
    // shared vertex.
    const glm::vec3 n = glm::cross(positions[b] - positions[a], positions[c] - positions[a]);
    normals[a] += n;
    normals[b] += n;
    normals[c] += n;
  }
  for (auto& n : normals) {
    const float len = glm::length(n);
    // Unused vertices and those with only degenerate faces get an upright normal instead of a
    // division by zero.
    n = len > 1e-12f ? n / len : glm::vec3(0, 1, 0);
  }
}

}  // namespace outrider
