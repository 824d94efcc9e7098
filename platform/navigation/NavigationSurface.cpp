/*
 * Feeds one shape of an object into the navigation geometry. Creation only registers the component
 * with the navigation world, which later calls collect during a mesh build, so changes to the
 * fields show up at the next build.
 */
#include "platform/navigation/NavigationSurface.h"

#include <glm/gtc/matrix_transform.hpp>

#include "platform/core/ComponentDefinition.h"
#include "platform/core/Runtime.h"
#include "platform/core/Transform.h"
#include "platform/navigation/NavigationWorld.h"

namespace outrider {

namespace {
const ComponentRegistration<NavigationSurface> navigationSurfaceRegistration("NavigationSurface", [](auto& d) {
  d.field("shape", &NavigationSurface::shape);
  d.field("centre", &NavigationSurface::centre);
  d.field("size", &NavigationSurface::size);
  d.field("obstacle", &NavigationSurface::obstacle);
  d.field("columns", &NavigationSurface::columns);
  d.field("rows", &NavigationSurface::rows);
  d.field("cellSize", &NavigationSurface::cellSize);
  d.field("heights", &NavigationSurface::heights);
});
}  // namespace

void NavigationSurface::onCreate() { runtime().service<NavigationWorld>().attach(*this); }

// Leaves shape alone: the grid is used only when shape is Terrain.
void NavigationSurface::setHeightGrid(int gridColumns, int gridRows, const glm::vec2& spacing,
                                      std::vector<float> gridHeights) {
  columns = gridColumns;
  rows = gridRows;
  cellSize = spacing;
  heights = std::move(gridHeights);
}

bool NavigationSurface::collect(NavMeshGeometry& out, std::string& problem) const {
  const glm::mat4 world = transform().worldMatrix();
  const NavSurface surface = obstacle ? NavSurface::Obstacle : NavSurface::Walkable;
  switch (shape) {
    case NavigationShape::Box:
      out.addBox(world, centre, size, surface);
      break;
    case NavigationShape::Plane:
      out.addQuad(world, centre, glm::vec2(size.x, size.z), surface);
      break;
    case NavigationShape::Terrain:
      // Stricter than addHeightGrid, which ignores surplus heights and returns silently on too
      // few. A 33 x 33 terrain needs exactly 1089 values.
      if (columns < 2 || rows < 2 || heights.size() != static_cast<std::size_t>(columns) * rows) {
        problem = "terrain of " + std::to_string(columns) + " x " + std::to_string(rows) + " samples has " +
                  std::to_string(heights.size()) + " heights";
        return false;
      }
      // The translation applies before the object's matrix, so centre is in local units: with a
      // scale of 2, a centre of (1, 0, 0) shifts the terrain by 2 in the world.
      out.addHeightGrid(glm::translate(world, centre), columns, rows, cellSize, heights, surface);
      break;
  }
  return true;
}

}  // namespace outrider
