// The interface's per-frame cost: a phone HUD of 40 controls in a scene of 2000
// objects, three fingers held and moving (routing), and building the drawing.

#include <benchmark/benchmark.h>

#include <string>

#include "InlineScene.h"
#include "platform/core/Runtime.h"
#include "platform/input/InputService.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/UiService.h"

namespace outrider {
namespace {

std::string hudScene() {
  std::string objects;
  // Each prop ends with a comma because the Hud object always follows them in the array.
  for (int i = 0; i < 2000; ++i) objects += R"({"name": "Prop)" + std::to_string(i) + R"("},)";
  std::string controls;
  for (int i = 0; i < 40; ++i) {
    // Ten controls to a row and four rows, 120 apart across and 160 down: control 23 is at x = 40
    // + 3 * 120 = 400, y = 40 + 2 * 160 = 360.
    const int x = 40 + (i % 10) * 120, y = 40 + (i / 10) * 160;
    // The comma goes in front of every control but the first, so the children list has none
    // trailing.
    controls += std::string(i ? "," : "") + R"({"name": "Control)" + std::to_string(i) + R"(", "components": [
      {"type": "RectPlacement", "anchor": "topLeft", "position": [)" + std::to_string(x) + ", " + std::to_string(y) +
                R"(], "size": [100, 100]},
      {"type": "Image", "cornerRadius": 16}, {"type": "Button"}],
     "children": [{"name": "Icon", "components": [{"type": "Image", "shape": "icon", "icon": "nitro"}]},
                  {"name": "Label", "components": [{"type": "Text", "text": "12345", "size": 28}]}]})";
  }
  return R"({"objects": [)" + objects + R"({"name": "Hud", "components": [{"type": "Canvas"}], "children": [)" +
         controls + "]}]}";
}

void BM_UiThreeFingersFrame(benchmark::State& state) {
  InlineScene hud("Hud", hudScene());
  InputService& input = hud.runtime().service<InputService>();
  // The fingers go down once, before timing, and are never lifted, so every move in the loop
  // belongs to a held finger.
  for (int id = 1; id <= 3; ++id) input.queue(PointerInput{PointerPhase::Down, id, glm::vec2(90.0f * id, 90.0f)});
  float x = 0.0f;
  for (auto _ : state) {
    // The sweep goes 7 units a frame and starts again after passing 1000: frame 143 reaches 1001
    // and the next is back at 0.
    x = x > 1000.0f ? 0.0f : x + 7.0f;
    for (int id = 1; id <= 3; ++id) input.queue(PointerInput{PointerPhase::Move, id, glm::vec2(x + 60.0f * id, 90.0f)});
    hud.runtime().frame(1.0f / 60.0f);
  }
}
BENCHMARK(BM_UiThreeFingersFrame)->Unit(benchmark::kMicrosecond);

void BM_UiBuildHudDrawing(benchmark::State& state) {
  InlineScene hud("Hud", hudScene());
  UiService& ui = hud.runtime().service<UiService>();
  const Canvas& canvas = *hud.runtime().findByName("Hud")->find<Canvas>();
  size_t vertices = 0;
  for (auto _ : state) {
    // No frame runs between passes, so each one paints the same scene; summing the vertices gives
    // the drawing a result that is used after the loop.
    ui.paint(canvas, [&](const Batch2D& batch, const glm::mat3&) { vertices += batch.vertices().size(); });
  }
  benchmark::DoNotOptimize(vertices);
}
BENCHMARK(BM_UiBuildHudDrawing)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace outrider
