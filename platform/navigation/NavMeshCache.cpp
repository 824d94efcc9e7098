#include "platform/navigation/NavMeshCache.h"

#include <array>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <system_error>
#include <unistd.h>
#include <vector>

#include <DetourNavMesh.h>

namespace outrider {

namespace {

constexpr std::array<char, 4> kMagic = {'O', 'N', 'A', 'V'};
// Bump when the file layout or the way meshes are built changes, so old files are not reused.
constexpr std::uint32_t kFormatVersion = 1;

// 64-bit multiply-rotate hash over whole words; fast on large vertex arrays and good
// enough to tell geometries and damaged files apart (not meant to resist forgery).
class Hasher {
public:
  void bytes(const void* data, std::size_t size) {
    const auto* p = static_cast<const std::uint8_t*>(data);
    while (size >= 8) {
      std::uint64_t w;
      std::memcpy(&w, p, 8);
      mix(w);
      p += 8;
      size -= 8;
    }
    std::uint64_t tail = 0;
    std::memcpy(&tail, p, size);
    mix(tail ^ (std::uint64_t(size) << 56));
  }
  template <typename T>
  void value(const T& v) {
    bytes(&v, sizeof(T));
  }
  std::uint64_t result() const {
    std::uint64_t z = state_ + 0x9e3779b97f4a7c15ull;
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ull;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebull;
    return z ^ (z >> 31);
  }

private:
  void mix(std::uint64_t w) {
    state_ ^= w * 0x87c37b91114253d5ull;
    state_ = ((state_ << 31) | (state_ >> 33)) * 0x4cf5ad432745937full + 0x52dce729;
  }
  std::uint64_t state_ = 0x6a09e667f3bcc909ull;
};

std::uint64_t checksum(const std::vector<std::uint8_t>& data, std::size_t from) {
  Hasher h;
  h.bytes(data.data() + from, data.size() - from);
  return h.result();
}

struct FileHeader {
  std::array<char, 4> magic;
  std::uint32_t version;
  std::uint64_t key;
  std::uint64_t payloadSize;
  std::uint64_t payloadChecksum;
};

bool readFile(const std::filesystem::path& path, std::vector<std::uint8_t>& out) {
  std::ifstream in(path, std::ios::binary | std::ios::ate);
  if (!in) return false;
  const std::streamoff size = in.tellg();
  if (size < 0) return false;
  out.resize(static_cast<std::size_t>(size));
  in.seekg(0);
  return static_cast<bool>(in.read(reinterpret_cast<char*>(out.data()), size));
}

// Null with a reason when the file is missing, belongs to other geometry or is damaged.
std::unique_ptr<NavMesh> readCache(const std::filesystem::path& path, std::uint64_t key,
                                   const NavMeshSettings& settings, std::string& problem) {
  std::vector<std::uint8_t> data;
  if (!readFile(path, data)) return nullptr;  // no file yet: not a problem
  FileHeader header;
  if (data.size() < sizeof(header)) {
    problem = "too short";
    return nullptr;
  }
  std::memcpy(&header, data.data(), sizeof(header));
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

// Written beside the target and renamed over it, so a reader never sees half a file.
bool writeCache(const std::filesystem::path& path, std::uint64_t key, const NavMesh& mesh, std::string& problem) {
  std::error_code ec;
  std::filesystem::create_directories(path.parent_path(), ec);
  std::vector<std::uint8_t> data(sizeof(FileHeader));
  const std::vector<std::uint8_t> payload = mesh.serialize();
  data.insert(data.end(), payload.begin(), payload.end());
  FileHeader header{kMagic, kFormatVersion, key, payload.size(), checksum(data, sizeof(FileHeader))};
  std::memcpy(data.data(), &header, sizeof(header));

  std::filesystem::path temporary = path;
  temporary += ".tmp" + std::to_string(::getpid());
  {
    std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
    if (!out || !out.write(reinterpret_cast<const char*>(data.data()), static_cast<std::streamsize>(data.size())) ||
        !out.flush()) {
      problem = "cannot write " + temporary.string();
      out.close();
      std::filesystem::remove(temporary, ec);
      return false;
    }
  }
  std::filesystem::rename(temporary, path, ec);
  if (ec) {
    problem = "cannot replace " + path.string() + ": " + ec.message();
    std::filesystem::remove(temporary, ec);
    return false;
  }
  return true;
}

}  // namespace

std::uint64_t navMeshKey(const NavMeshGeometry& geometry, const NavMeshSettings& s) {
  Hasher h;
  h.value(kFormatVersion);
  h.value(DT_NAVMESH_VERSION);
  // Field by field: the struct's padding is not part of the key.
  for (float f : {s.cellSize, s.cellHeight, s.agentHeight, s.agentRadius, s.agentMaxClimb, s.agentMaxSlope,
                  s.regionMinSize, s.regionMergeSize, s.edgeMaxLength, s.edgeMaxError, s.detailSampleDistance,
                  s.detailSampleMaxError})
    h.value(f);
  h.value(s.tileSize);
  h.value(geometry.vertices.size());
  h.bytes(geometry.vertices.data(), geometry.vertices.size() * sizeof(glm::vec3));
  h.value(geometry.indices.size());
  h.bytes(geometry.indices.data(), geometry.indices.size() * sizeof(int));
  h.bytes(geometry.surfaces.data(), geometry.surfaces.size() * sizeof(NavSurface));
  return h.result();
}

std::filesystem::path navMeshCacheFile(const std::filesystem::path& folder, std::uint64_t key) {
  char name[40];
  std::snprintf(name, sizeof(name), "navmesh-%016llx.bin", static_cast<unsigned long long>(key));
  return folder / name;
}

NavMeshLoad loadOrBuildNavMesh(const std::filesystem::path& folder, const NavMeshGeometry& geometry,
                               const NavMeshSettings& settings) {
  NavMeshLoad result;
  std::filesystem::path file;
  std::uint64_t key = 0;
  if (!folder.empty()) {
    key = navMeshKey(geometry, settings);
    file = navMeshCacheFile(folder, key);
    std::string problem;
    result.mesh = readCache(file, key, settings, problem);
    if (result.mesh) {
      result.fromCache = true;
      return result;
    }
    if (!problem.empty()) result.warning = "navigation mesh cache " + file.string() + " is damaged (" + problem + "); rebuilding it";
  }
  result.mesh = NavMesh::build(geometry, settings, result.error);
  if (result.mesh && !file.empty()) {
    std::string problem;
    if (!writeCache(file, key, *result.mesh, problem)) {
      if (!result.warning.empty()) result.warning += "; ";
      result.warning += "navigation mesh cache not saved: " + problem;
    }
  }
  return result;
}

}  // namespace outrider
