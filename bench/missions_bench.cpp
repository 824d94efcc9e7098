// The largest mission level, "Levelw2l4": its load with the navigation mesh
// built afresh (cold) and read from the cache (warm), and one headless frame
// while the bike rides and every enemy hunts it (nothing drawn).

#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include "motorbike/BikeControl.h"
#include "platform/core/Runtime.h"
#include "tests/support/TempFolder.h"

namespace outrider {
namespace {

constexpr float kFrame = 1.0f / 60.0f;
constexpr const char* kLargest = "Levelw2l4";
const std::filesystem::path kAssets = std::filesystem::path(OUTRIDER_SOURCE_DIR) / "assets";

void BM_MissionLevelLoad(benchmark::State& state) {
  const bool warm = state.range(0) == 1;
  const testing::TempFolder data("outrider-bench-missions-");
  Runtime runtime(RuntimeConfig{kAssets, data.path(), 1, true});
  runtime.loadScene(kLargest);  // templates read once, and for a warm run the mesh cached
  for (auto _ : state) {
    if (!warm) {
      state.PauseTiming();
      std::filesystem::remove_all(data.file("navigation"));
      state.ResumeTiming();
    }
    runtime.loadScene(kLargest);
    runtime.frame(kFrame);  // the first frame: the bike, the enemies and their mesh set up
  }
  state.SetLabel(warm ? "navigation cache warm" : "navigation cache cold");
}
BENCHMARK(BM_MissionLevelLoad)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);

// Full throttle with a little steering: the bike circles the start pad and
// the enemies of the whole level come for it.
void startRiding(Runtime& runtime) {
  runtime.loadScene(kLargest);
  runtime.frame(kFrame);
  if (SceneObject* bike = runtime.findByTag("Player"))
    if (auto* control = bike->find<BikeControl>()) {
      control->BikeAccelForward(0.6f);
      control->BikeSteer(0.5f);
    }
}

void BM_MissionLevelFrame(benchmark::State& state) {
  const testing::TempFolder data("outrider-bench-missions-");
  Runtime runtime(RuntimeConfig{kAssets, data.path(), 1, true});
  startRiding(runtime);
  long frames = 0;
  for (auto _ : state) {
    runtime.frame(kFrame);
    // A fresh start every 20 s of game time, before falls or hits end the level.
    if (++frames % 1200 == 0) {
      state.PauseTiming();
      startRiding(runtime);
      state.ResumeTiming();
    }
  }
}
BENCHMARK(BM_MissionLevelFrame)->Unit(benchmark::kMicrosecond)->MinTime(2.0);

}  // namespace
}  // namespace outrider
