#pragma once
// Marks a shape of its object as ground the navigation mesh is built on, or as an
// obstacle agents walk around. Sizes are in the object's own units, so the object's
// scale, rotation and position apply. Read once, when the scene's mesh is built.

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include <glm/glm.hpp>

#include "platform/core/Component.h"
#include "platform/core/FieldCodec.h"
#include "platform/navigation/NavMeshGeometry.h"

namespace outrider {

enum class NavigationShape : int32_t { Box = 0, Plane = 1, Terrain = 2 };

template <>
struct EnumNames<NavigationShape> {
  static constexpr std::pair<NavigationShape, const char*> values[] = {
      {NavigationShape::Box, "Box"}, {NavigationShape::Plane, "Plane"}, {NavigationShape::Terrain, "Terrain"}};
};

class NavigationSurface : public Component {
public:
  NavigationShape shape = NavigationShape::Box;
  glm::vec3 centre{0.0f};
  glm::vec3 size{1.0f};   // box: full size; plane: x by z, facing local +y
  bool obstacle = false;  // blocks agents and is never walked on, even where it faces up
  // Terrain: `columns` samples along x by `rows` along z, `heights` row by row,
  // sample (c, r) at centre + (c * cellSize.x, height, r * cellSize.y).
  int columns = 0;
  int rows = 0;
  glm::vec2 cellSize{1.0f};
  std::vector<float> heights;

  void setHeightGrid(int gridColumns, int gridRows, const glm::vec2& spacing, std::vector<float> gridHeights);
  // Adds this shape, in world space, to the geometry. A terrain whose heights do not
  // fill its grid adds nothing and says why.
  bool collect(NavMeshGeometry& out, std::string& problem) const;

  void onCreate() override;
};

}  // namespace outrider
