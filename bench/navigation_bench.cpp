// Navigation: building and loading the mesh of a 200 x 200 m arena, and one crowd update.

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <unistd.h>
#include <vector>

#include <glm/gtc/matrix_transform.hpp>

#include "platform/navigation/NavCrowd.h"
#include "platform/navigation/NavMesh.h"
#include "platform/navigation/NavMeshCache.h"

namespace outrider {
namespace {

// A fixed stream of numbers, so every run measures the same arena.
class Lcg {
public:
  float next(float low, float high) {
    state_ = state_ * 6364136223846793005ull + 1442695040888963407ull;
    return low + (high - low) * static_cast<float>(state_ >> 40) / static_cast<float>(1u << 24);
  }

private:
  std::uint64_t state_ = 12345;
};

// Rolling ground as a height grid (2 m cells), walls round the edge, 50 blocks and a
// few raised platforms with ramps.
NavMeshGeometry arena() {
  NavMeshGeometry g;
  constexpr int kSamples = 101;
  std::vector<float> heights;
  for (int r = 0; r < kSamples; ++r)
    for (int c = 0; c < kSamples; ++c) heights.push_back(0.6f * std::sin(c * 0.21f) * std::cos(r * 0.17f));
  g.addHeightGrid(glm::translate(glm::mat4(1.0f), glm::vec3(-100, 0, -100)), kSamples, kSamples, {2, 2}, heights,
                  NavSurface::Walkable);
  for (int side = 0; side < 4; ++side) {
    const glm::mat4 turn = glm::rotate(glm::mat4(1.0f), glm::radians(90.0f * side), glm::vec3(0, 1, 0));
    g.addBox(turn, glm::vec3(0, 2, 100), glm::vec3(200, 4, 1), NavSurface::Obstacle);
  }
  Lcg random;
  for (int i = 0; i < 50; ++i) {
    const glm::vec3 at(random.next(-90, 90), 0, random.next(-90, 90));
    const glm::mat4 place = glm::rotate(glm::translate(glm::mat4(1.0f), at), random.next(0, 3.14f), glm::vec3(0, 1, 0));
    const glm::vec3 size(random.next(2, 8), random.next(2, 5), random.next(2, 8));
    g.addBox(place, glm::vec3(0, size.y * 0.5f - 0.5f, 0), size, NavSurface::Obstacle);
  }
  for (int i = 0; i < 4; ++i) {
    const glm::vec3 at(-60.0f + 40.0f * i, 0, 60.0f);
    g.addBox(glm::translate(glm::mat4(1.0f), at), glm::vec3(0, 0.75f, 0), glm::vec3(10, 1.5f, 10), NavSurface::Walkable);
    const glm::mat4 ramp = glm::rotate(glm::translate(glm::mat4(1.0f), at + glm::vec3(0, 0.6f, -9.5f)),
                                       glm::radians(-10.0f), glm::vec3(1, 0, 0));
    g.addBox(ramp, glm::vec3(0.0f), glm::vec3(4, 0.3f, 9.5f), NavSurface::Walkable);
  }
  return g;
}

const NavMeshGeometry& sharedArena() {
  static const NavMeshGeometry geometry = arena();
  return geometry;
}

const NavMesh& sharedMesh() {
  static const std::unique_ptr<NavMesh> mesh = [] {
    std::string error;
    auto built = NavMesh::build(sharedArena(), NavMeshSettings{}, error);
    if (!built) std::abort();
    return built;
  }();
  return *mesh;
}

void BM_NavmeshBuildCold(benchmark::State& state) {
  const NavMeshGeometry& geometry = sharedArena();
  int polygons = 0;
  for (auto _ : state) {
    std::string error;
    auto mesh = NavMesh::build(geometry, NavMeshSettings{}, error);
    if (!mesh) {
      state.SkipWithError(error.c_str());
      return;
    }
    polygons = mesh->polygonCount();
  }
  state.counters["polygons"] = polygons;
  state.counters["triangles"] = geometry.triangleCount();
}
// Tiles build on up to four threads: wall time is what a player waits.
BENCHMARK(BM_NavmeshBuildCold)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_NavmeshLoadCached(benchmark::State& state) {
  const NavMeshGeometry& geometry = sharedArena();
  const auto folder = std::filesystem::temp_directory_path() / ("outrider-bench-navmesh-" + std::to_string(::getpid()));
  std::filesystem::remove_all(folder);
  if (!loadOrBuildNavMesh(folder, geometry, NavMeshSettings{}).mesh) {
    state.SkipWithError("arena gives no mesh");
    return;
  }
  // Hashing the geometry, reading and checking the file and rebuilding Detour's mesh all count.
  for (auto _ : state) {
    NavMeshLoad load = loadOrBuildNavMesh(folder, geometry, NavMeshSettings{});
    if (!load.fromCache) {
      state.SkipWithError("not loaded from the cache");
      break;
    }
    benchmark::DoNotOptimize(load.mesh.get());
  }
  state.counters["bytes"] =
      static_cast<double>(std::filesystem::file_size(navMeshCacheFile(folder, navMeshKey(geometry, NavMeshSettings{}))));
  std::filesystem::remove_all(folder);
}
BENCHMARK(BM_NavmeshLoadCached)->Unit(benchmark::kMillisecond);

// One update of a crowd spread over the arena, each agent walking to a far point and
// picking a new one on arrival (one agent checked per update, as AI would).
void BM_CrowdUpdate(benchmark::State& state) {
  const int count = static_cast<int>(state.range(0));
  NavCrowd crowd(sharedMesh(), count);
  Lcg random;
  auto somewhere = [&] { return glm::vec3(random.next(-95, 95), 0, random.next(-95, 95)); };
  std::vector<int> agents;
  for (int i = 0; i < count; ++i) {
    const int agent = crowd.addAgent(somewhere(), {});
    if (agent == NavCrowd::kNoAgent) continue;
    crowd.setDestination(agent, somewhere());
    agents.push_back(agent);
  }
  for (int i = 0; i < 120; ++i) crowd.update(1.0f / 60.0f);  // paths planned, everyone walking
  std::size_t next = 0;
  for (auto _ : state) {
    const int agent = agents[next++ % agents.size()];
    if (crowd.remainingDistance(agent) < 2.0f) crowd.setDestination(agent, somewhere());
    crowd.update(1.0f / 60.0f);
  }
  int walking = 0;
  for (int agent : agents) walking += glm::length(crowd.velocity(agent)) > 0.5f ? 1 : 0;
  state.counters["agents"] = static_cast<double>(agents.size());
  state.counters["walking"] = walking;
}
BENCHMARK(BM_CrowdUpdate)->Arg(12)->Arg(100)->Arg(500)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace outrider
