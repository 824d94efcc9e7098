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

void Mesh::changed() {
  bounds_ = data_.bounds();
  ++version_;
}

}  // namespace outrider
