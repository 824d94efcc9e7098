// The bike: one physics step of the bike alone (its own step and the physics
// world's) and one headless frame of the whole test track.

#include <benchmark/benchmark.h>

#include <filesystem>

#include "motorbike/BikeControl.h"
#include "platform/core/Runtime.h"
#include "platform/physics/PhysicsWorld.h"

namespace outrider {
namespace {

std::filesystem::path gameAssets() { return std::filesystem::path(OUTRIDER_SOURCE_DIR) / "assets"; }

// Arg 0: standing on its coast brakes; arg 1: full throttle, put back at the start now and then.
void BM_BikePhysicsStep(benchmark::State& state) {
  Runtime runtime(RuntimeConfig{gameAssets(), {}, 1, true});
  runtime.loadScene("TestTrack");
  for (int i = 0; i < 60; ++i) runtime.frame(1.0f / 60.0f);
  BikeControl& bike = *runtime.findByName("Motorbike")->find<BikeControl>();
  PhysicsWorld& world = runtime.service<PhysicsWorld>();
  const bool throttle = state.range(0) == 1;
  bike.BikeAccelForward(throttle ? 1.0f : 0.0f);
  const float step = runtime.time().fixedStep;
  int steps = 0;
  for (auto _ : state) {
    bike.onPhysicsStep();
    world.onPhysicsStep(step);
    if (throttle && ++steps % 1500 == 0) {
      state.PauseTiming();
      bike.ResetBikeAtStartingPosition();
      state.ResumeTiming();
    }
  }
  state.SetLabel(throttle ? "full throttle" : "at rest");
}
BENCHMARK(BM_BikePhysicsStep)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// The bike's own part of the step, without the physics world.
void BM_BikeControlStepOnly(benchmark::State& state) {
  Runtime runtime(RuntimeConfig{gameAssets(), {}, 1, true});
  runtime.loadScene("TestTrack");
  for (int i = 0; i < 60; ++i) runtime.frame(1.0f / 60.0f);
  BikeControl& bike = *runtime.findByName("Motorbike")->find<BikeControl>();
  bike.BikeAccelForward(1.0f);
  for (auto _ : state) bike.onPhysicsStep();
}
BENCHMARK(BM_BikeControlStepOnly)->Unit(benchmark::kMicrosecond);

// Frames of 1/60 s while riding: physics steps, the rider's animation and IK,
// skid marks, the dashboard and the interface (no drawing in a headless run).
void BM_TestTrackFrame(benchmark::State& state) {
  Runtime runtime(RuntimeConfig{gameAssets(), {}, 1, true});
  runtime.loadScene("TestTrack");
  for (int i = 0; i < 60; ++i) runtime.frame(1.0f / 60.0f);
  BikeControl& bike = *runtime.findByName("Motorbike")->find<BikeControl>();
  bike.BikeAccelForward(1.0f);
  int frames = 0;
  for (auto _ : state) {
    runtime.frame(1.0f / 60.0f);
    if (++frames % 1200 == 0) {
      state.PauseTiming();
      bike.ResetBikeAtStartingPosition();
      state.ResumeTiming();
    }
  }
}
BENCHMARK(BM_TestTrackFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace outrider
