/*
 * Turns the terrain's height function into a grid of samples and gives it to the collider, once,
 * on creation. Later changes to the terrain are not followed.
 */
#include "levels/TerrainGround.h"

#include <algorithm>
#include <vector>

#include "platform/core/ComponentDefinition.h"
#include "platform/core/SceneObject.h"
#include "platform/physics/SceneryColliders.h"
#include "platform/render/Terrain.h"

namespace outrider {

namespace {
const ComponentRegistration<TerrainGround> registration("TerrainGround", {});
}  // namespace

void TerrainGround::onCreate() {
  const Terrain* terrain = object().getComponent<Terrain>();
  TerrainCollider* collider = object().getComponent<TerrainCollider>();
  if (!terrain || !collider) return;
  // At least one cell, because the size is divided by this count below.
  const int cells = std::clamp(terrain->cells, 1, 512);
  // A side has one more corner than cells: 512 cells need 513 samples, 263,169 heights in all.
  const int samples = cells + 1;
  const glm::vec2 cell = terrain->size / static_cast<float>(cells);
  const glm::vec2 corner = -terrain->size * 0.5f;
  std::vector<float> heights;
  heights.reserve(static_cast<size_t>(samples) * static_cast<size_t>(samples));
  // Row by row with x running fastest.
  for (int r = 0; r < samples; ++r)
    for (int c = 0; c < samples; ++c)
      heights.push_back(terrain->localHeight(corner.x + cell.x * static_cast<float>(c),
                                             corner.y + cell.y * static_cast<float>(r)));
  // The sampling began at this corner, so the grid is placed from there.
  collider->centre = {corner.x, 0.0f, corner.y};
  collider->setHeightGrid(samples, samples, cell, std::move(heights));
}

}  // namespace outrider
