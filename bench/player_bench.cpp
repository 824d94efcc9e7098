// A headless frame as a player has it: the scene's own on-screen throttle and
// right-steer buttons held by two fingers through the input service, so the
// interface routes both every frame and the bike rides at speed in a wide
// circle. Nothing is drawn. Counters: the share of timed frames with the bike
// above 5 speed units ("fast"), how many components the scene holds, how
// many enemies are in play at the end, and per frame the components the
// passes visited in their own per-type lists and in walks over the whole
// scene (none expected).
//
//   BM_PlayerFrame/MainGame    the timed point run, the largest scene
//   BM_PlayerFrame/Levelw2l2   the largest mission level, enemies and all
//   BM_PlayerFrame/FightMap    the fight arena with twelve enemies hunting the bike
//   BM_PlayerFrameSync/...     only the physics world catching up with the scene,
//                              as each physics step starts, in the same ride

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>

#include <glm/glm.hpp>

#include "enemies/NumberOfEnemies.h"
#include "platform/core/Runtime.h"
#include "platform/input/InputService.h"
#include "platform/input/InputTimeline.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/RigidBody.h"

namespace outrider {
namespace {

constexpr float kFrame = 1.0f / 60.0f;
constexpr float kFastSpeed = 5.0f;
// A fresh run every 8 s of game time: a full-lock circle meets a wall or a
// mission's enemies now and then, and a run should not end stuck against it.
constexpr long kFramesPerRun = 60 * 8;
const std::filesystem::path kAssets = std::filesystem::path(OUTRIDER_SOURCE_DIR) / "assets";

// Loads the scene, lets the start-up settle and puts two fingers down on the
// driving buttons; returns the bike's body (null when the scene has none).
RigidBody* startRiding(Runtime& runtime, const std::string& scene) {
  // Fingers held across a load reach nothing until lifted: lift them first.
  InputService& input = runtime.service<InputService>();
  for (int id : {1, 2})
    if (input.pointerHeld(id)) input.queue(PointerInput{PointerPhase::Up, id, glm::vec2(0.0f)});
  runtime.frame(kFrame);
  runtime.loadScene(scene);
  for (int i = 0; i < 30; ++i) runtime.frame(kFrame);
  std::string error;
  auto fingers = InputTimeline::parse(
      R"({"t": 0, "press": "AccelerateButton", "id": 1}
         {"t": 0, "press": "RightButton", "id": 2})",
      "two fingers", &error);
  if (!fingers) std::abort();
  input.play(*fingers);
  // A second to reach speed before the timing starts.
  for (int i = 0; i < 60; ++i) runtime.frame(kFrame);
  SceneObject* bike = runtime.findByTag("Player");
  return bike ? bike->find<RigidBody>() : nullptr;
}

void BM_PlayerFrame(benchmark::State& state, const std::string& scene) {
  ::setenv("ALSOFT_DRIVERS", "null", 0);
  // The arena's largest fight; other scenes do not read it.
  NumberOfEnemies::selectedNumberOfEnemies = 12;
  Runtime runtime(RuntimeConfig{kAssets, {}, 1, true});
  RigidBody* body = startRiding(runtime, scene);
  if (!body || !runtime.service<InputService>().replayProblems().empty()) {
    state.SkipWithError("the scene has no bike or no driving buttons");
    return;
  }
  long frames = 0, fast = 0;
  uint64_t ownLists = 0, wholeScene = 0;
  for (auto _ : state) {
    const Runtime::ComponentVisits before = runtime.componentVisits();
    runtime.frame(kFrame);
    ownLists += runtime.componentVisits().ownLists - before.ownLists;
    wholeScene += runtime.componentVisits().wholeScene - before.wholeScene;
    if (glm::length(body->velocity()) > kFastSpeed) ++fast;
    if (++frames % kFramesPerRun == 0) {
      state.PauseTiming();
      body = startRiding(runtime, scene);
      state.ResumeTiming();
    }
  }
  state.counters["fast"] = frames ? double(fast) / double(frames) : 0.0;
  state.counters["components"] = double(runtime.components().size());
  state.counters["enemies"] = double(runtime.findAllByTag("Enemy").size());
  state.counters["own_list_visits"] = frames ? double(ownLists) / double(frames) : 0.0;
  state.counters["scene_walk_visits"] = frames ? double(wholeScene) / double(frames) : 0.0;
}
BENCHMARK_CAPTURE(BM_PlayerFrame, MainGame, std::string("MainGame"))->Unit(benchmark::kMicrosecond)->MinTime(2.0);
BENCHMARK_CAPTURE(BM_PlayerFrame, Levelw2l2, std::string("Levelw2l2"))->Unit(benchmark::kMicrosecond)->MinTime(2.0);
BENCHMARK_CAPTURE(BM_PlayerFrame, FightMap, std::string("FightMap"))->Unit(benchmark::kMicrosecond)->MinTime(2.0);

// The scene's sync with the physics world after each frame of the same ride,
// timed alone: what the next step's own sync finds is left for it, so the ride
// is the one above. Its time ÷ a frame's time × "stepsPerFrame" is the sync's
// share of a frame.
void BM_PlayerFrameSync(benchmark::State& state, const std::string& scene) {
  ::setenv("ALSOFT_DRIVERS", "null", 0);
  Runtime runtime(RuntimeConfig{kAssets, {}, 1, true});
  RigidBody* body = startRiding(runtime, scene);
  if (!body) {
    state.SkipWithError("the scene has no bike or no driving buttons");
    return;
  }
  PhysicsWorld& physics = runtime.service<PhysicsWorld>();
  long frames = 0;
  for (auto _ : state) {
    runtime.frame(kFrame);
    auto start = std::chrono::steady_clock::now();
    physics.syncScene();
    state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    if (++frames % kFramesPerRun == 0) body = startRiding(runtime, scene);
  }
  state.counters["stepsPerFrame"] = double(kFrame / runtime.time().fixedStep);
}
BENCHMARK_CAPTURE(BM_PlayerFrameSync, MainGame, std::string("MainGame"))
    ->Unit(benchmark::kMicrosecond)
    ->UseManualTime()
    ->MinTime(0.5);

}  // namespace
}  // namespace outrider
