// The largest transport level, "Level3" (the old town): one headless frame
// while the bike rides with a crate on board and the arrow up (physics, the
// triggers of the open pieces and zones, game logic; nothing drawn), and the
// scene's load.

#include <benchmark/benchmark.h>

#include <filesystem>

#include "levels/transport/Cargo.h"
#include "levels/transport/CargoHolder.h"
#include "levels/transport/FuelManager.h"
#include "levels/transport/GameManagerTransport.h"
#include "motorbike/BikeControl.h"
#include "platform/core/Runtime.h"
#include "platform/physics/RigidBody.h"

namespace outrider {
namespace {

constexpr float kFrame = 1.0f / 60.0f;
const std::filesystem::path kAssets = std::filesystem::path(OUTRIDER_SOURCE_DIR) / "assets";

// Puts the bike on the first crate, so it is picked up, then rides on full
// throttle with a little steering along the town's streets and walls.
void startCarrying(Runtime& runtime) {
  runtime.loadScene("Level3");
  runtime.frame(kFrame);  // first frames
  auto* manager = runtime.findComponent<GameManagerTransport>();
  auto* bike = runtime.findByName("Motorbike")->find<BikeControl>();
  const glm::vec3 crate = manager->cargoObjects.front()->transform().position();
  bike->object().find<RigidBody>()->setPosition({crate.x, 0.72f, crate.z});
  for (int i = 0; i < 10; ++i) runtime.frame(kFrame);
  bike->BikeAccelForward(1.0f);
  bike->BikeSteer(0.1f);
}

void BM_TransportFrame(benchmark::State& state) {
  Runtime runtime(RuntimeConfig{kAssets, {}, 1, true});
  startCarrying(runtime);
  long frames = 0;
  for (auto _ : state) {
    runtime.frame(kFrame);
    // A fresh ride every half minute of game time, long before the tank is dry.
    if (++frames % 1800 == 0) {
      state.PauseTiming();
      startCarrying(runtime);
      state.ResumeTiming();
    }
  }
  if (!runtime.findComponent<GameManagerTransport>()->cargoHolder->hasCargo) state.SkipWithError("no crate on board");
}
BENCHMARK(BM_TransportFrame)->Unit(benchmark::kMicrosecond)->MinTime(2.0);

void BM_TransportLoad(benchmark::State& state) {
  Runtime runtime(RuntimeConfig{kAssets, {}, 1, true});
  runtime.loadScene("Level3");
  for (auto _ : state) runtime.loadScene("Level3");
}
BENCHMARK(BM_TransportLoad)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace outrider
