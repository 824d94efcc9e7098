// The fight arena "FightMap" with 4, 8 or 12 enemies hunting the bike: one
// headless frame (nothing drawn), and the drawing of one moment of that fight
// at 1280x720 on the software rasteriser.

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "DrawnFrames.h"
#include "enemies/NumberOfEnemies.h"
#include "motorbike/BikeControl.h"
#include "platform/core/Runtime.h"
#include "platform/render/Display.h"
#include "platform/render/Gl.h"
#include "platform/render/Renderer.h"
#include "tests/support/TempFolder.h"

namespace outrider {
namespace {

constexpr float kFrame = 1.0f / 60.0f;
const std::filesystem::path kAssets = std::filesystem::path(OUTRIDER_SOURCE_DIR) / "assets";

// Throttle and a little steering: the bike circles near its start and the
// enemies close in, shoot and strike.
void startFight(Runtime& runtime, int enemies) {
  NumberOfEnemies::selectedNumberOfEnemies = enemies;
  runtime.loadScene("FightMap");
  runtime.frame(kFrame);
  if (SceneObject* bike = runtime.findByTag("Player"))
    if (auto* control = bike->find<BikeControl>()) {
      control->BikeAccelForward(0.6f);
      control->BikeSteer(0.5f);
    }
}

void BM_ArenaFrame(benchmark::State& state) {
  const int enemies = static_cast<int>(state.range(0));
  const testing::TempFolder data("outrider-bench-arena-");
  Runtime runtime(RuntimeConfig{kAssets, data.path(), 1, true});
  startFight(runtime, enemies);
  long frames = 0;
  for (auto _ : state) {
    runtime.frame(kFrame);
    // A fresh fight every 20 s of game time, before the enemies end it.
    if (++frames % 1200 == 0) {
      state.PauseTiming();
      startFight(runtime, enemies);
      state.ResumeTiming();
    }
  }
  NumberOfEnemies::selectedNumberOfEnemies = 8;
}
BENCHMARK(BM_ArenaFrame)->Arg(4)->Arg(8)->Arg(12)->Unit(benchmark::kMicrosecond)->MinTime(2.0);

// Three seconds into the fight with twelve enemies, drawn again and again.
void BM_ArenaRenderedFrame(benchmark::State& state) {
  auto display = openOffscreen(1280, 720);
  if (!display || !display->hasGraphics()) {
    state.SkipWithError("no offscreen GL");
    return;
  }
  const testing::TempFolder data("outrider-bench-arena-");
  {
    Runtime runtime(RuntimeConfig{kAssets, data.path(), 1, true});
    startFight(runtime, static_cast<int>(state.range(0)));
    timeRenders(state, runtime, *display, 180);
  }
  NumberOfEnemies::selectedNumberOfEnemies = 8;
}
BENCHMARK(BM_ArenaRenderedFrame)->Arg(12)->Unit(benchmark::kMillisecond)->MinTime(2.0);

}  // namespace
}  // namespace outrider
