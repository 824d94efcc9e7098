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
  // Plane: x by z. Ring: outer diameter x. A capsule of a new size is a new
  // mesh; the other shapes are drawn as one shared unit mesh stretched.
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
  // What is drawn now, at its size in the object's space (may be null: shape
  // "none" and no DynamicMesh).
  const Mesh* mesh() const;
  // The same round shape with fewer facets, for when it is small on screen (null if none).
  const Mesh* coarseMesh() const;
  // The object's placement with the centre offset: where mesh() goes.
  glm::mat4 drawMatrix() const;

  // What the renderer draws: where the shape is a unit shape stretched, the
  // shared unit mesh with the stretch in the matrix, so views of one look share
  // one draw whatever their sizes; otherwise mesh(), coarseMesh(), drawMatrix().
  struct Drawn {
    const Mesh* mesh = nullptr;
    const Mesh* coarse = nullptr;
    glm::mat4 matrix{1.0f};
  };
  Drawn drawn() const;

 private:
  std::shared_ptr<Mesh> custom_;
  // Each pair is built when first asked for, and again when the shape's fields change.
  struct Built {
    std::shared_ptr<Mesh> mesh, coarse;
    MeshShape shape = MeshShape::None;
    glm::vec3 size{0.0f};
    int segments = 0;
    float innerRatio = 0.0f;
  };
  const Built& built(Built& slot, glm::vec3 size) const;
  mutable Built sized_, unit_;
};

// The shared mesh of a procedural shape (same shape and size: one mesh).
std::shared_ptr<Mesh> shapeMesh(MeshShape shape, glm::vec3 size, int segments, float innerRatio);
// The stretch that turns the shape's unit mesh (size 1) into the one of `size`,
// or zero where it is kept at its size: a capsule's caps would squash, and a
// side near zero (or below) would leave nothing to work the normals out from.
glm::vec3 unitStretch(MeshShape shape, glm::vec3 size);

}  // namespace outrider
