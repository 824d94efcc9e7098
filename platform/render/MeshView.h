#pragma once
// Draws a mesh at its object's place: a procedural shape sized by `size`, or the
// mesh of a DynamicMesh on the same object (shape "none"), or one set in code.
// Part i of the mesh uses material i (the last material covers the rest);
// materials beyond the parts draw the last part again, over the earlier ones
// (a one-part shape with two materials shows the second).

#include <memory>
#include <vector>

#include <glm/glm.hpp>

#include "platform/core/Component.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/render/RenderEnums.h"

namespace outrider {

class MeshView : public Component {
 public:
  MeshShape shape = MeshShape::Box;
  // Box: its size. Cylinder, cone, capsule: diameter x, height y. Sphere: diameter x.
  // Plane: x by z. Ring: outer diameter x. Animate sizes through the object's
  // scale instead: every new size is a new mesh.
  glm::vec3 size{1.0f};
  glm::vec3 centre{0.0f};    // offset of the shape from the object's origin
  int segments = 12;         // around round shapes (low-poly: few facets read well)
  float innerRatio = 0.8f;   // ring: inner diameter as a fraction of the outer
  std::vector<Material> materials{Material{}};
  bool castShadows = true;

  // The first material (created if the list is empty), for the common one-material case.
  Material& material();
  void setMaterial(int index, const Material& m);

  // A mesh made in code wins over the shape; null goes back to the shape.
  void setMesh(std::shared_ptr<Mesh> mesh) { custom_ = std::move(mesh); }
  // What is drawn now (may be null: shape "none" and no DynamicMesh).
  const Mesh* mesh() const;
  // The same round shape with fewer facets, for when it is small on screen (null if none).
  const Mesh* coarseMesh() const;
  glm::mat4 drawMatrix() const;

 private:
  std::shared_ptr<Mesh> custom_;
  mutable std::shared_ptr<Mesh> shaped_, coarse_;
  mutable MeshShape builtShape_ = MeshShape::None;
  mutable glm::vec3 builtSize_{0.0f};
  mutable int builtSegments_ = 0;
  mutable float builtInner_ = 0.0f;
};

// The shared mesh of a procedural shape (same shape and size: one mesh).
std::shared_ptr<Mesh> shapeMesh(MeshShape shape, glm::vec3 size, int segments, float innerRatio);

}  // namespace outrider
