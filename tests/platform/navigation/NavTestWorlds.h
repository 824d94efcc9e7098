#pragma once
// Small walkable worlds for the navigation tests.

#include <glm/glm.hpp>

#include "platform/navigation/NavMeshGeometry.h"

namespace outrider::test {

// A 40 x 40 m floor around the origin with a wall 12 m long across x = 0
// (from z = -6 to z = 6), so walking from (-8, 0, 0) to (8, 0, 0) has to go round it.
inline NavMeshGeometry floorWithWall() {
  NavMeshGeometry g;
  g.addQuad(glm::mat4(1.0f), glm::vec3(0.0f), glm::vec2(40.0f, 40.0f), NavSurface::Walkable);
  g.addBox(glm::mat4(1.0f), glm::vec3(0.0f, 1.5f, 0.0f), glm::vec3(1.0f, 3.0f, 12.0f), NavSurface::Obstacle);
  return g;
}

// The same floor plus a platform 3 m high with no way up, its top at x in [14, 18], z in [-2, 2].
inline NavMeshGeometry floorWithIsland() {
  NavMeshGeometry g = floorWithWall();
  g.addBox(glm::mat4(1.0f), glm::vec3(16.0f, 1.5f, 0.0f), glm::vec3(4.0f, 3.0f, 4.0f), NavSurface::Walkable);
  return g;
}

}  // namespace outrider::test
