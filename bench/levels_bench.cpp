// The timed point run "MainGame": one headless frame while the bike rides
// (physics and game logic, nothing drawn), and the scene's load.

#include <benchmark/benchmark.h>

#include <filesystem>

#include "motorbike/BikeControl.h"
#include "platform/core/Runtime.h"

namespace outrider {
namespace {

constexpr float kFrame = 1.0f / 60.0f;
const std::filesystem::path kAssets = std::filesystem::path(OUTRIDER_SOURCE_DIR) / "assets";

// The bike on full throttle with a little steering, so it keeps circling on
// the course's flat middle and rides through rings now and then.
void startRiding(Runtime& runtime) {
  runtime.loadScene("MainGame");
  runtime.frame(kFrame);  // first frames
  if (SceneObject* bike = runtime.findByName("Motorbike"))
    if (auto* control = bike->find<BikeControl>()) {
      control->BikeAccelForward(1.0f);
      control->BikeSteer(0.15f);
    }
}

void BM_MainGameFrame(benchmark::State& state) {
  Runtime runtime(RuntimeConfig{kAssets, {}, 1, true});
  startRiding(runtime);
  long frames = 0;
  for (auto _ : state) {
    runtime.frame(kFrame);
    // A fresh run every half minute of game time, before the countdown ends it.
    if (++frames % 1800 == 0) {
      state.PauseTiming();
      startRiding(runtime);
      state.ResumeTiming();
    }
  }
}
BENCHMARK(BM_MainGameFrame)->Unit(benchmark::kMicrosecond)->MinTime(2.0);

void BM_MainGameLoad(benchmark::State& state) {
  Runtime runtime(RuntimeConfig{kAssets, {}, 1, true});
  runtime.loadScene("MainGame");  // templates and animation files read once, as in a real session
  for (auto _ : state) runtime.loadScene("MainGame");
}
BENCHMARK(BM_MainGameLoad)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace outrider
