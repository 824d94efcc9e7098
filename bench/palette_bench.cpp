// What the palette costs: a headless frame of 200 markers that follow the
// player's palette against 200 that do not (the watch for a settings change
// runs every frame), and a palette switch that repaints all of them.

#include <benchmark/benchmark.h>

#include <string>

#include "InlineScene.h"
#include "platform/core/Runtime.h"
#include "platform/store/StoreService.h"

namespace outrider {
namespace {

constexpr float kFrame = 1.0f / 60.0f;
constexpr int kMarkers = 200;

std::string markerScene(bool followsPalette) {
  const std::string colour = followsPalette ? R"(, {"type": "PaletteColour", "meaning": "cargo", "glow": 0.5})" : "";
  std::string objects;
  for (int i = 0; i < kMarkers; ++i)
    objects += std::string(i ? "," : "") + R"({"name": "Marker)" + std::to_string(i) +
               R"(", "components": [{"type": "MeshView", "shape": "cone", "materials": [{"colour": [1, 0, 0, 1]}]})" +
               colour + "]}";
  return R"({"objects": [)" + objects + "]}";
}

void BM_PaletteMarkersFrame(benchmark::State& state) {
  InlineScene markers("Markers", markerScene(state.range(0) == 1));
  for (auto _ : state) markers.runtime().frame(kFrame);
  state.SetLabel(state.range(0) == 1 ? "following the palette" : "plain");
}
BENCHMARK(BM_PaletteMarkersFrame)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// The choice written to the store (a file in the data folder, as in the game:
// six committed keys) and the repaint in the next frame.
void BM_PaletteSwitch(benchmark::State& state) {
  InlineScene markers("Markers", markerScene(true));
  StoreService& store = markers.runtime().service<StoreService>();
  PlayerSettings settings = store.settings();
  for (auto _ : state) {
    settings.palette = settings.palette == Palette::Standard ? Palette::ColourSafe : Palette::Standard;
    store.changeSettings(settings);
    markers.runtime().frame(kFrame);
  }
}
BENCHMARK(BM_PaletteSwitch)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace outrider
