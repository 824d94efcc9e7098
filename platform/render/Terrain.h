#pragma once
// Rolling ground from a height function (smooth noise), drawn as faceted
// low-poly triangles coloured by height and slope. heightAt gives the same
// surface to whoever needs it (colliders, placing objects on the ground).

#include <functional>
#include <memory>
#include <vector>

#include <glm/glm.hpp>

#include "platform/core/Component.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"

namespace outrider {

class Terrain : public Component {
 public:
  glm::vec2 size{200.0f, 200.0f};  // metres along x and z, centred on the object
  int cells = 64;                  // per side
  float height = 6.0f;             // metres from the lowest to the highest point, roughly
  float featureSize = 40.0f;       // metres between hills
  int octaves = 3;
  int seed = 1;
  float flatRadius = 0.0f;         // metres around the centre kept at height 0
  glm::vec4 lowColour{0.42f, 0.60f, 0.33f, 1.0f};
  glm::vec4 highColour{0.62f, 0.70f, 0.42f, 1.0f};
  glm::vec4 steepColour{0.55f, 0.50f, 0.45f, 1.0f};
  Material material;               // its colour multiplies the painted colours
  bool castShadows = false;        // hills rarely shade each other; the pass costs time

  // Height of the surface above the object at a point in the object's xz plane.
  float localHeight(float x, float z) const;
  // World height of the ground under a world point (the object is not rotated or scaled).
  float heightAt(const glm::vec3& world) const;
  // The whole ground as one mesh (for tools and colliders).
  const Mesh& mesh() const;
  // The same ground in square patches of about 16 cells, as the renderer draws
  // it: flat stretches in fewer, larger faces (the surface is the same).
  const std::vector<std::shared_ptr<Mesh>>& patches() const;

 private:
  std::function<glm::vec4(glm::vec3, glm::vec3)> painter() const;
  mutable std::shared_ptr<Mesh> mesh_;
  mutable uint64_t builtKey_ = 0;
  mutable std::vector<std::shared_ptr<Mesh>> patches_;
  mutable uint64_t patchesKey_ = 0;
  uint64_t settingsKey() const;
};

}  // namespace outrider
