#pragma once
// What one frame draws: mesh instances with their materials, particle systems
// and the scene's lighting. Filled by whoever owns the objects (the renderer
// service collects it from the scene's components).

#include <cstdint>
#include <span>
#include <vector>

#include <glm/glm.hpp>

#include "platform/render/Lighting.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/render/ParticleSystem.h"

namespace outrider {

struct DrawItem {
  const Mesh* mesh = nullptr;
  // Part i of the mesh uses material i; parts beyond the list reuse the last one,
  // and materials beyond the parts draw the last part again over the others.
  std::span<const Material> materials;
  glm::mat4 world{1.0f};
  int layer = 0;
  bool castShadows = true;
  // A version with fewer facets, drawn instead when the item covers few pixels.
  const Mesh* coarseMesh = nullptr;
};

struct ParticleItem {
  const ParticleSystem* system = nullptr;
  glm::mat4 emitter{1.0f};  // for systems that simulate in emitter space
  int layer = 0;
};

struct RenderScene {
  std::vector<DrawItem> items;
  std::vector<ParticleItem> particles;
  SceneLighting lighting;

  void clear() {
    items.clear();
    particles.clear();
  }
};

}  // namespace outrider
