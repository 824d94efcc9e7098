/*
 * Keeps built navigation meshes on disk so that unchanged geometry need not be built again.
 * loadOrBuildNavMesh() hashes the geometry and settings into a key, looks for a file named after
 * it, and falls back to NavMesh::build() when that file is absent or refused, saving the new mesh
 * afterwards. Trouble with the cache ends up as a warning, while only a failed build sets the
 * error.
 */
#include "platform/navigation/NavMeshCache.h"

#include <array>
#include <cstdio>
#include <cstring>
#include <vector>

#include <DetourNavMesh.h>

#include "platform/core/CacheFile.h"
#include "platform/core/ContentHash.h"

namespace outrider {

namespace {

constexpr std::array<char, 4> kMagic = {'O', 'N', 'A', 'V'};
// Bump when the file layout or the way meshes are built changes, so old files are not reused.
constexpr std::uint32_t kFormatVersion = 1;

// Hashes everything after the first from bytes; from must not exceed the size.
std::uint64_t checksum(const std::vector<std::uint8_t>& data, std::size_t from) {
  ContentHash h;
  h.bytes(data.data() + from, data.size() - from);
  return h.result();
}

// Copied to and from the file as raw bytes. The fields add up to 4 + 4 + 8 + 8 + 8 = 32 bytes with
// no gaps between them.
struct FileHeader {
  std::array<char, 4> magic;
  std::uint32_t version;
  std::uint64_t key;
  std::uint64_t payloadSize;
  std::uint64_t payloadChecksum;
};

// Null with a reason when the file is missing, belongs to other geometry or is damaged.
std::unique_ptr<NavMesh> readCache(const std::filesystem::path& path, std::uint64_t key,
                                   const NavMeshSettings& settings, std::string& problem) {
  std::vector<std::uint8_t> data;
  if (!readWholeFile(path, data)) return nullptr;  // no file yet: not a problem
  FileHeader header;
  if (data.size() < sizeof(header)) {
    problem = "too short";
    return nullptr;
  }
  std::memcpy(&header, data.data(), sizeof(header));
  // The key is compared although it is in the file name, so a renamed file is refused. The size
  // test catches files cut short.
  if (header.magic != kMagic || header.version != kFormatVersion || header.key != key ||
      header.payloadSize != data.size() - sizeof(header)) {
    problem = "bad header";
    return nullptr;
  }
  if (checksum(data, sizeof(header)) != header.payloadChecksum) {
    problem = "checksum mismatch";
    return nullptr;
  }
  return NavMesh::deserialize(std::span(data).subspan(sizeof(header)), settings, problem);
}

bool writeCache(const std::filesystem::path& path, std::uint64_t key, const NavMesh& mesh, std::string& problem) {
  // Leaves room for the header, which is copied in last because its checksum needs the payload in
  // place.
  std::vector<std::uint8_t> data(sizeof(FileHeader));
  const std::vector<std::uint8_t> payload = mesh.serialize();
  data.insert(data.end(), payload.begin(), payload.end());
  FileHeader header{kMagic, kFormatVersion, key, payload.size(), checksum(data, sizeof(FileHeader))};
  std::memcpy(data.data(), &header, sizeof(header));
  return replaceFile(path, data, problem);
}

}  // namespace

// buildThreads is left out because it does not affect the tiles.
std::uint64_t navMeshKey(const NavMeshGeometry& geometry, const NavMeshSettings& s) {
  ContentHash h;
  h.value(kFormatVersion);
  h.value(DT_NAVMESH_VERSION);
  // Field by field: the struct's padding is not part of the key.
  for (float f : {s.cellSize, s.cellHeight, s.agentHeight, s.agentRadius, s.agentMaxClimb, s.agentMaxSlope,
                  s.regionMinSize, s.regionMergeSize, s.edgeMaxLength, s.edgeMaxError, s.detailSampleDistance,
                  s.detailSampleMaxError})
    h.value(f);
  h.value(s.tileSize);
  // Hashing the counts too keeps the boundary between the arrays part of the key.
  h.value(geometry.vertices.size());
  h.bytes(geometry.vertices.data(), geometry.vertices.size() * sizeof(glm::vec3));
  h.value(geometry.indices.size());
  h.bytes(geometry.indices.data(), geometry.indices.size() * sizeof(int));
  h.bytes(geometry.surfaces.data(), geometry.surfaces.size() * sizeof(NavSurface));
  return h.result();
}

std::filesystem::path navMeshCacheFile(const std::filesystem::path& folder, std::uint64_t key) {
  // The name takes 8 + 16 + 4 = 28 characters plus the terminator.
  char name[40];
  std::snprintf(name, sizeof(name), "navmesh-%016llx.bin", static_cast<unsigned long long>(key));
  return folder / name;
}

NavMeshLoad loadOrBuildNavMesh(const std::filesystem::path& folder, const NavMeshGeometry& geometry,
                               const NavMeshSettings& settings) {
  NavMeshLoad result;
  std::filesystem::path file;
  std::uint64_t key = 0;
  // An empty folder turns the cache off: file stays empty, so nothing is written below either.
  if (!folder.empty()) {
    key = navMeshKey(geometry, settings);
    file = navMeshCacheFile(folder, key);
    std::string problem;
    result.mesh = readCache(file, key, settings, problem);
    if (result.mesh) {
      result.fromCache = true;
      return result;
    }
    // An absent file leaves problem empty and gives no warning.
    if (!problem.empty()) result.warning = "navigation mesh cache " + file.string() + " is damaged (" + problem + "); rebuilding it";
  }
  result.mesh = NavMesh::build(geometry, settings, result.error);
  if (result.mesh && !file.empty()) {
    std::string problem;
    // The mesh is still returned when saving fails, and an earlier warning is kept in front of the
    // new one.
    if (!writeCache(file, key, *result.mesh, problem)) {
      if (!result.warning.empty()) result.warning += "; ";
      result.warning += "navigation mesh cache not saved: " + problem;
    }
  }
  return result;
}

}  // namespace outrider
