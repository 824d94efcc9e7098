#pragma once
// Navigation meshes kept on disk, one file per key: a hash of the geometry and the
// build settings, so a scene whose walkable geometry has not changed loads its mesh
// instead of building it. A file that is damaged in any way is rebuilt and replaced.

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

#include "platform/navigation/NavMesh.h"

namespace outrider {

std::uint64_t navMeshKey(const NavMeshGeometry& geometry, const NavMeshSettings& settings);
std::filesystem::path navMeshCacheFile(const std::filesystem::path& folder, std::uint64_t key);

struct NavMeshLoad {
  std::unique_ptr<NavMesh> mesh;  // null when the geometry gives no mesh
  bool fromCache = false;
  std::string error;              // why there is no mesh
  std::string warning;            // a cache file that was refused or could not be written
};

// An empty folder means no caching at all.
NavMeshLoad loadOrBuildNavMesh(const std::filesystem::path& folder, const NavMeshGeometry& geometry,
                               const NavMeshSettings& settings);

}  // namespace outrider
