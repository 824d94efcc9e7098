#pragma once
// What the benchmarks that draw share: an offscreen 1280×720-style display (on
// the four software-renderer threads every display uses), and timing the renderer's pass over the
// scene as it stands.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdlib>
#include <memory>

#include "platform/core/Runtime.h"
#include "platform/render/Display.h"
#include "platform/render/Gl.h"
#include "platform/render/Renderer.h"

namespace outrider {

inline std::unique_ptr<Display> openOffscreen(int width, int height) {
  DisplayOptions options;
  options.mode = DisplayMode::Offscreen;
  options.width = width;
  options.height = height;
  return Display::open(options);
}

// Exactly `frames` frames, each drawn to the end; not inlined, so an
// instruction counter can be switched on for this function alone (see
// bench/frame_instructions.sh).
[[gnu::noinline]] inline void drawCountedFrames(Renderer& renderer, int frames) {
  for (int i = 0; i < frames; ++i) {
    renderer.onRender();
    glFinish();
  }
}

// Draws the runtime's scene again and again, after `warmFrames` frames that
// warm the caches and shader variants. With OUTRIDER_COUNTED_FRAMES=N set it
// draws N frames instead of timing, and the benchmark reports nothing.
inline void timeRenders(benchmark::State& state, Runtime& runtime, Display& display, int warmFrames) {
  Renderer& renderer = runtime.service<Renderer>();
  renderer.setDisplay(&display);
  for (int i = 0; i < warmFrames; ++i) runtime.frame(1.0f / 60.0f);
  glFinish();
  if (const char* counted = std::getenv("OUTRIDER_COUNTED_FRAMES")) {
    drawCountedFrames(renderer, std::max(1, std::atoi(counted)));
    renderer.setDisplay(nullptr);
    state.SkipWithError("counted frames only");
    return;
  }
  for (auto _ : state) {
    renderer.onRender();
    glFinish();
  }
  state.counters["draws"] = renderer.stats().drawCalls;
  state.counters["triangles"] = renderer.stats().triangles;
  state.counters["shadowTriangles"] = renderer.stats().shadowTriangles;
  state.counters["handOffs"] = renderer.stats().handOffs;
  renderer.setDisplay(nullptr);
}

}  // namespace outrider
