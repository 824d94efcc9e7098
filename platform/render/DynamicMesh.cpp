/*
 * Registers the component without describing any fields, and creates its mesh only when first
 * asked for.
 */
#include "platform/render/DynamicMesh.h"

#include "platform/core/ComponentDefinition.h"

namespace outrider {

namespace {
const ComponentRegistration<DynamicMesh> dynamicMeshRegistration("DynamicMesh", {});
}  // namespace

Mesh& DynamicMesh::ensureMesh() {
  if (!mesh_) mesh_ = std::make_shared<Mesh>();
  return *mesh_;
}

}  // namespace outrider
