/*
 * Replaces a mesh's arrays and records each change. The setters all end in changed(), which keeps
 * the bounds and the version in step with the data.
 */
#include "platform/render/Mesh.h"

#include <atomic>

namespace outrider {

uint64_t Mesh::nextId() {
  static std::atomic<uint64_t> counter{1};
  return counter++;
}

void Mesh::set(MeshData data) {
  data_ = std::move(data);
  changed();
}

void Mesh::setVertices(std::vector<glm::vec3> positions) {
  data_.positions = std::move(positions);
  changed();
}
void Mesh::setNormals(std::vector<glm::vec3> normals) {
  data_.normals = std::move(normals);
  changed();
}
void Mesh::setTangents(std::vector<glm::vec4> tangents) {
  data_.tangents = std::move(tangents);
  changed();
}
// The old parts are ranges into the old indices, so they are dropped and the mesh counts as one
// part again.
void Mesh::setTriangles(std::vector<uint32_t> indices) {
  data_.indices = std::move(indices);
  data_.parts.clear();
  changed();
}
void Mesh::setColours(std::vector<glm::vec4> colours) {
  data_.colours = std::move(colours);
  changed();
}
void Mesh::setUVs(std::vector<glm::vec2> uvs) {
  data_.uvs = std::move(uvs);
  changed();
}

// Walks every position, so several edits made through edit() are best followed by one call.
void Mesh::changed() {
  bounds_ = data_.bounds();
  ++version_;
}

}  // namespace outrider
