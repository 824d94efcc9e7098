#pragma once
// A mesh that renderers draw: its data plus a version, so the GL copy is rebuilt
// only when the data changes (meshes built at run time, such as skid marks).

#include <cstdint>

#include "platform/render/MeshData.h"

namespace outrider {

class Mesh {
 public:
  Mesh() = default;
  explicit Mesh(MeshData data) { set(std::move(data)); }
  // A copy is a new mesh as far as caches are concerned.
  Mesh(const Mesh& other) : data_(other.data_), bounds_(other.bounds_) {}
  Mesh& operator=(const Mesh& other) {
    data_ = other.data_;
    bounds_ = other.bounds_;
    id_ = nextId();
    return *this;
  }

  const MeshData& data() const { return data_; }
  void set(MeshData data);
  void clear() { set(MeshData{}); }
  // Run-time building, one array at a time (skid marks): each call marks the
  // mesh changed, and the GL copy is rebuilt once when it is next drawn.
  void setVertices(std::vector<glm::vec3> positions);
  void setNormals(std::vector<glm::vec3> normals);
  void setTangents(std::vector<glm::vec4> tangents);
  void setTriangles(std::vector<uint32_t> indices);
  void setColours(std::vector<glm::vec4> colours);
  void setUVs(std::vector<glm::vec2> uvs);

  // Changes arrays in place; call changed() after.
  MeshData& edit() { return data_; }
  void changed();

  const Bounds& bounds() const { return bounds_; }
  uint64_t id() const { return id_; }
  uint32_t version() const { return version_; }

 private:
  MeshData data_;
  Bounds bounds_;
  uint64_t id_ = nextId();
  uint32_t version_ = 0;
  static uint64_t nextId();
};

}  // namespace outrider
