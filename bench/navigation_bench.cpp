// Navigation: building and loading the mesh of a 200 x 200 m arena, one crowd
// update, and the crowd beside bare DetourCrowd with the same agents.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <DetourCrowd.h>
#include <glm/gtc/matrix_transform.hpp>

#include "platform/navigation/NavCrowd.h"
#include "platform/navigation/NavMesh.h"
#include "platform/navigation/NavMeshCache.h"
#include "tests/support/TempFolder.h"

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
  const testing::TempFolder temp("outrider-bench-navmesh-");
  const auto folder = temp.file("navigation");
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

// DetourCrowd on its own, its agents set up as NavCrowd sets up an agent with
// the default NavAgentParams.
class BareCrowd {
public:
  BareCrowd(const NavMesh& mesh, int maxAgents) : mesh_(mesh), crowd_(dtAllocCrowd()) {
    crowd_->init(maxAgents, 2.0f, &mesh.detour());
  }
  ~BareCrowd() { dtFreeCrowd(crowd_); }
  BareCrowd(const BareCrowd&) = delete;
  BareCrowd& operator=(const BareCrowd&) = delete;

  int addAgent(const glm::vec3& position) {
    const auto at = mesh_.nearest(position, glm::vec3(2.0f, 4.0f, 2.0f));
    if (!at) return -1;
    dtCrowdAgentParams ap{};
    ap.radius = 0.5f;
    ap.height = 2.0f;
    ap.maxAcceleration = 8.0f;
    ap.maxSpeed = 3.5f;
    ap.collisionQueryRange = 0.5f * 12.0f;
    ap.pathOptimizationRange = 0.5f * 30.0f;
    ap.separationWeight = 2.0f;
    ap.updateFlags = DT_CROWD_ANTICIPATE_TURNS | DT_CROWD_OPTIMIZE_VIS | DT_CROWD_OPTIMIZE_TOPO | DT_CROWD_SEPARATION;
    return crowd_->addAgent(&at->position.x, &ap);
  }
  void setDestination(int agent, const glm::vec3& target) {
    if (const auto point = mesh_.nearestAnywhere(target))
      crowd_->requestMoveTarget(agent, point->polygon, &point->position.x);
  }
  // Near its target, or standing at the end of a path that could not reach it.
  bool arrived(int agent) const {
    const dtCrowdAgent* ag = crowd_->getAgent(agent);
    const float left = glm::distance(glm::vec3(ag->npos[0], ag->npos[1], ag->npos[2]),
                                     glm::vec3(ag->targetPos[0], ag->targetPos[1], ag->targetPos[2]));
    return left < 2.0f || (ag->targetState == DT_CROWDAGENT_TARGET_VALID && glm::length(velocity(agent)) < 0.2f);
  }
  glm::vec3 velocity(int agent) const {
    const float* v = crowd_->getAgent(agent)->vel;
    return {v[0], v[1], v[2]};
  }
  void update(float dt) { crowd_->update(dt, nullptr); }

private:
  const NavMesh& mesh_;
  dtCrowd* crowd_;
};

// NavCrowd and bare DetourCrowd with the same agents, start points and
// destinations, updated in alternating chunks of 30 so both see the same load.
// Only the updates are timed; "ratio" is NavCrowd's time over the bare crowd's
// (run with repetitions and read the medians).
void BM_CrowdVsBareCrowd(benchmark::State& state) {
  const int count = static_cast<int>(state.range(0));
  NavCrowd crowd(sharedMesh(), count);
  BareCrowd bare(sharedMesh(), count);
  Lcg ours, theirs;
  auto somewhere = [](Lcg& random) { return glm::vec3(random.next(-95, 95), 0, random.next(-95, 95)); };
  std::vector<int> agents, bareAgents;
  for (int i = 0; i < count; ++i) {
    const glm::vec3 start = somewhere(ours), goal = somewhere(ours);
    somewhere(theirs), somewhere(theirs);
    const int agent = crowd.addAgent(start, {});
    const int bareAgent = bare.addAgent(start);
    if (agent == NavCrowd::kNoAgent || bareAgent < 0) continue;
    crowd.setDestination(agent, goal);
    bare.setDestination(bareAgent, goal);
    agents.push_back(agent);
    bareAgents.push_back(bareAgent);
  }
  constexpr float kDt = 1.0f / 60.0f;
  for (int i = 0; i < 120; ++i) {
    crowd.update(kDt);
    bare.update(kDt);
  }
  constexpr int kChunk = 30;
  using Clock = std::chrono::steady_clock;
  Clock::duration crowdTime{}, bareTime{};
  std::size_t next = 0;
  for (auto _ : state) {
    Clock::duration chunkTime{};
    for (int i = 0; i < kChunk; ++i, ++next) {
      // One agent a side checked per update, as AI would; not timed.
      const std::size_t at = next % agents.size();
      if (crowd.remainingDistance(agents[at]) < 2.0f) crowd.setDestination(agents[at], somewhere(ours));
      auto start = Clock::now();
      crowd.update(kDt);
      chunkTime += Clock::now() - start;
    }
    crowdTime += chunkTime;
    Clock::duration bareChunk{};
    for (int i = 0; i < kChunk; ++i, ++next) {
      const std::size_t at = next % bareAgents.size();
      if (bare.arrived(bareAgents[at])) bare.setDestination(bareAgents[at], somewhere(theirs));
      auto start = Clock::now();
      bare.update(kDt);
      bareChunk += Clock::now() - start;
    }
    bareTime += bareChunk;
    state.SetIterationTime(std::chrono::duration<double>(chunkTime + bareChunk).count());
  }
  int walking = 0, bareWalking = 0;
  for (int agent : agents) walking += glm::length(crowd.velocity(agent)) > 0.5f ? 1 : 0;
  for (int agent : bareAgents) bareWalking += glm::length(bare.velocity(agent)) > 0.5f ? 1 : 0;
  const double updates = double(state.iterations()) * kChunk;
  state.counters["crowdUs"] = std::chrono::duration<double, std::micro>(crowdTime).count() / updates;
  state.counters["bareUs"] = std::chrono::duration<double, std::micro>(bareTime).count() / updates;
  state.counters["ratio"] = double(crowdTime.count()) / double(bareTime.count());
  state.counters["walking"] = walking;
  state.counters["bareWalking"] = bareWalking;
}
BENCHMARK(BM_CrowdVsBareCrowd)->Arg(12)->Arg(100)->UseManualTime()->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace outrider
