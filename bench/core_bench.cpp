// Runtime core: how long one frame's dispatch and one scene load take.

#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <vector>

#include "platform/core/ComponentDefinition.h"
#include "platform/core/Runtime.h"
#include "tests/support/TempFolder.h"

namespace outrider {
namespace {

// The smallest useful component: its update is one multiply and add, so the frame benchmarks
// mostly measure the cost of reaching it. At speed 90 and a 1/60 s step, angle grows by 1.5 a
// frame.
class Spinner : public Component {
 public:
  float angle = 0.0f;
  float speed = 90.0f;
  // Not read by onFrame; it gives each spinner in the large scene a reference by name to load.
  Ref<SceneObject> pivot;
  void onFrame() override { angle += speed * runtime().time().deltaTime; }
};

// Built during static initialisation, so the type is registered before any benchmark runs. The
// type and field names must match the keys that writeLargeScene writes.
const ComponentRegistration<Spinner> registration("BenchSpinner", [](ComponentDefinition<Spinner>& d) {
  d.field("angle", &Spinner::angle);
  d.field("speed", &Spinner::speed);
  d.field("pivot", &Spinner::pivot);
});

void BM_ComponentDispatch10k(benchmark::State& state) {
  Runtime runtime;
  for (int i = 0; i < 10000; ++i) runtime.createObject("Spinner").addComponent<Spinner>();
  // Run outside the loop so that first-frame work is not timed.
  runtime.frame(1.0f / 60.0f);  // first frames
  for (auto _ : state) runtime.frame(1.0f / 60.0f);
  state.SetItemsProcessed(state.iterations() * 10000);
}
BENCHMARK(BM_ComponentDispatch10k)->Unit(benchmark::kMicrosecond);

// The same 10,000 spinners, a runtime frame beside a plain loop of virtual
// calls over them, taken in turns so both see the same machine load. Counters:
// the microseconds of each and their ratio (frame / loop).
void BM_DispatchVsVirtual(benchmark::State& state) {
  using Clock = std::chrono::steady_clock;
  Runtime runtime;
  std::vector<Component*> spinners;
  // Kept as base pointers so that the plain loop below calls onFrame virtually.
  for (int i = 0; i < 10000; ++i) spinners.push_back(&runtime.createObject("Spinner").addComponent<Spinner>());
  runtime.frame(1.0f / 60.0f);  // first frames
  Clock::duration dispatch{}, plain{};
  // The library's own time for this benchmark covers both halves together; only the counters tell
  // them apart.
  for (auto _ : state) {
    const auto start = Clock::now();
    runtime.frame(1.0f / 60.0f);
    const auto between = Clock::now();
    for (Component* spinner : spinners) spinner->onFrame();
    // Makes the compiler treat the new angles as observed, so the loop's writes are done before
    // the clock is read again.
    benchmark::ClobberMemory();
    dispatch += between - start;
    plain += Clock::now() - between;
  }
  const double frames = double(state.iterations());
  const double dispatchUs = std::chrono::duration<double, std::micro>(dispatch).count() / frames;
  const double plainUs = std::chrono::duration<double, std::micro>(plain).count() / frames;
  state.counters["dispatch_us"] = dispatchUs;
  state.counters["virtual_us"] = plainUs;
  // Dispatch at 300 µs against a loop at 100 µs gives 3; a zero loop time gives 0 instead of a
  // division by zero.
  state.counters["ratio"] = plainUs > 0.0 ? dispatchUs / plainUs : 0.0;
}
BENCHMARK(BM_DispatchVsVirtual)->Unit(benchmark::kMicrosecond);

// Writes 1,000 objects: Pivot, then 999 spinners that refer to it. Pivot comes first, so every
// later entry can open with a comma. The stream closes on return, which flushes the file before it
// is loaded.
void writeLargeScene(const std::filesystem::path& root) {
  std::filesystem::create_directories(root / "scenes");
  std::ofstream out(root / "scenes" / "Large.json");
  out << R"({"objects": [{"name": "Pivot"})";
  for (int i = 0; i < 999; ++i) {
    out << R"(, {"name": "Spinner)" << i << R"(", "position": [)" << i << R"(, 0, 2], "rotation": [0, )" << i % 360
        << R"(, 0], "components": [{"type": "BenchSpinner", "speed": 45, "pivot": "Pivot"}]})";
  }
  out << "]}";
}

void BM_SceneLoad1000(benchmark::State& state) {
  const testing::TempFolder assets("outrider-bench-assets-");
  writeLargeScene(assets.path());
  Runtime runtime(RuntimeConfig{assets.path(), {}, 1, true});
  // One runtime serves every iteration, so each load after the first begins with the previous
  // scene in place.
  for (auto _ : state) runtime.loadScene("Large");
}
BENCHMARK(BM_SceneLoad1000)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace outrider
