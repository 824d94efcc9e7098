#pragma once
// A tiled Detour navigation mesh built with Recast from walkable geometry, plus the
// few queries the game needs outside the crowd. Polygons carry kNavWalkFlag, since
// Detour's default filter rejects polygons whose flags are 0.

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "platform/navigation/NavMeshGeometry.h"

class dtNavMesh;
class dtNavMeshQuery;

namespace outrider {

constexpr std::uint16_t kNavWalkFlag = 1;

// Distances in metres, the Recast grid in cells. Defaults suit man-sized enemies.
struct NavMeshSettings {
  float cellSize = 0.3f;
  float cellHeight = 0.1f;
  float agentHeight = 2.0f;
  float agentRadius = 0.5f;
  float agentMaxClimb = 0.4f;
  float agentMaxSlope = 45.0f;       // degrees
  float regionMinSize = 8.0f;        // cells per side of the smallest kept island
  float regionMergeSize = 20.0f;     // cells per side below which regions merge
  float edgeMaxLength = 12.0f;
  float edgeMaxError = 1.3f;         // cells
  float detailSampleDistance = 6.0f; // cells
  float detailSampleMaxError = 1.0f; // cells
  int tileSize = 64;                 // cells per tile side
  int buildThreads = 4;              // at most; tiles come out the same on any number
};

struct NavPoint {
  std::uint32_t polygon = 0;  // Detour polygon reference
  glm::vec3 position{0.0f};
};

class NavMesh {
public:
  ~NavMesh();
  NavMesh(const NavMesh&) = delete;
  NavMesh& operator=(const NavMesh&) = delete;

  // Null with a reason when nothing walkable comes out or Recast fails.
  static std::unique_ptr<NavMesh> build(const NavMeshGeometry& geometry, const NavMeshSettings& settings,
                                        std::string& error);
  // The tiles as one block, and back; a block that does not hold together is refused.
  std::vector<std::uint8_t> serialize() const;
  static std::unique_ptr<NavMesh> deserialize(std::span<const std::uint8_t> data, const NavMeshSettings& settings,
                                              std::string& error);

  dtNavMesh& detour() const { return *mesh_; }
  const NavMeshSettings& settings() const { return settings_; }
  int tileCount() const;
  int polygonCount() const;

  // The closest point of the mesh within the given box around p.
  std::optional<NavPoint> nearest(const glm::vec3& p, const glm::vec3& halfExtents) const;
  // The closest point of the mesh, searching ever wider boxes until the whole mesh is covered.
  std::optional<NavPoint> nearestAnywhere(const glm::vec3& p) const;

  // Polygons that can be walked between share an island number; -1 for an unknown polygon.
  int island(std::uint32_t polygon) const;
  // The closest point of one island, however far.
  std::optional<NavPoint> nearestOnIsland(const glm::vec3& p, int island) const;

private:
  explicit NavMesh(const NavMeshSettings& settings);
  bool initQuery(std::string& error);
  void findIslands();
  glm::vec3 firstSearchBox() const;

  NavMeshSettings settings_;
  dtNavMesh* mesh_ = nullptr;
  dtNavMeshQuery* query_ = nullptr;
  glm::vec3 boundsMin_{0.0f}, boundsMax_{0.0f};
  std::vector<int> tileFirstPolygon_;  // by tile index, into islands_
  std::vector<int> islands_;
};

}  // namespace outrider
