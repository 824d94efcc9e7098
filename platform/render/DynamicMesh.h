#pragma once
// Holds a mesh built at run time from vertex arrays (skid marks); a
// MeshView with shape "none" on the same object draws it.

#include <memory>

#include "platform/core/Component.h"
#include "platform/render/Mesh.h"

namespace outrider {

class DynamicMesh : public Component {
 public:
  // Null until one is given.
  Mesh* mesh() const { return mesh_.get(); }
  void setMesh(std::shared_ptr<Mesh> mesh) { mesh_ = std::move(mesh); }
  // The mesh, made empty first if there is none.
  Mesh& ensureMesh();

 private:
  std::shared_ptr<Mesh> mesh_;
};

}  // namespace outrider
