// Rendering on the software rasteriser (llvmpipe, 4 threads) with no display,
// at 1280x720: one frame of a 300-object scene with a shadowing sun, the view
// of a player riding in "MainGame" beside a frame that only clears, and that
// view with and without handing work to the rasteriser as it is drawn.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "DrawnFrames.h"
#include "motorbike/BikeControl.h"
#include "platform/core/Runtime.h"
#include "platform/core/SceneObject.h"
#include "platform/render/Camera.h"
#include "platform/render/Display.h"
#include "platform/render/Gl.h"
#include "platform/render/MeshView.h"
#include "platform/render/ParticleEmitter.h"
#include "platform/render/Renderer.h"
#include "platform/render/SunLight.h"
#include "platform/render/Terrain.h"
#include "platform/render/WorkHandOff.h"
#include "platform/store/StoreService.h"

namespace outrider {
namespace {

void buildScene(Runtime& runtime, int objects) {
  SceneObject& sun = runtime.createObject("Sun");
  sun.transform().setAngles({50, -30, 0});
  sun.addComponent<SunLight>();
  SceneObject& camera = runtime.createObject("Main Camera");
  camera.setTag("MainCamera");
  camera.transform().setPosition({0, 6, -12});
  camera.transform().setAngles({15, 0, 0});
  camera.addComponent<Camera>();
  auto& ground = runtime.createObject("Ground").addComponent<Terrain>();
  ground.cells = 48;
  ground.flatRadius = 20;
  const MeshShape shapes[] = {MeshShape::Box, MeshShape::Cylinder, MeshShape::Sphere, MeshShape::Capsule};
  const glm::vec4 palette[] = {{0.95f, 0.55f, 0.15f, 1}, {0.2f, 0.45f, 0.9f, 1}, {0.98f, 0.85f, 0.2f, 1},
                               {0.6f, 0.6f, 0.62f, 1}};
  for (int i = 0; i < objects; ++i) {
    // A spiral field of props spreading away from the camera, most of them in view.
    const float a = float(i) * 0.55f, r = 4.0f + float(i) * 0.25f;
    SceneObject& prop = runtime.createObject("Prop" + std::to_string(i));
    prop.transform().setPosition({std::cos(a) * r, 0.6f, 10.0f + std::sin(a) * r});
    prop.transform().setAngles({0, float(i) * 17.0f, 0});
    auto& renderer = prop.addComponent<MeshView>();
    renderer.shape = shapes[i % 4];
    renderer.size = {1.2f, 1.2f, 1.2f};
    renderer.material().colour = palette[(i / 4) % 4];
  }
  auto& sparks = runtime.createObject("Sparks").addComponent<ParticleEmitter>();
  sparks.emissionRate = 60;
  sparks.transform().setPosition({0, 0.5f, 4});
  sparks.transform().setAngles({-90, 0, 0});
}

void renderFrames(benchmark::State& state, int objects) {
  auto display = openOffscreen(1280, 720);
  if (!display || !display->hasGraphics()) {
    state.SkipWithError("no offscreen GL");
    return;
  }
  {
    Runtime runtime;
    buildScene(runtime, objects);
    timeRenders(state, runtime, *display, 5);
  }
}

void BM_RenderFrame300(benchmark::State& state) { renderFrames(state, 300); }
BENCHMARK(BM_RenderFrame300)->Unit(benchmark::kMillisecond)->MinTime(2.0);

// A handful of props on the ground, as in a menu backdrop or a small arena.
void BM_RenderFrameSimple(benchmark::State& state) { renderFrames(state, 8); }
BENCHMARK(BM_RenderFrameSimple)->Unit(benchmark::kMillisecond)->MinTime(2.0);

// The game's own assets, no data folder, seed 1, headless.
RuntimeConfig playerConfig() {
  return RuntimeConfig{std::filesystem::path(OUTRIDER_SOURCE_DIR) / "assets", {}, 1, true};
}

// Two seconds of "MainGame" on full throttle with a little steering.
void rideMainGame(Runtime& runtime) {
  runtime.loadScene("MainGame");
  runtime.frame(1.0f / 60.0f);
  if (auto* control = runtime.findComponent<BikeControl>()) {
    control->BikeAccelForward(1.0f);
    control->BikeSteer(0.15f);
  }
  for (int i = 0; i < 120; ++i) runtime.frame(1.0f / 60.0f);
}

// The frame a player sees: "MainGame" after two seconds on full throttle with a
// little steering (the scene's own HUD, bike, course and sky), with the 3D
// view at a render scale (percent of the screen's pixels along each side), or,
// for the driver's floor, nothing but the camera's clear.
void BM_RenderPlayerFrame(benchmark::State& state, bool riding, int renderScale) {
  auto display = openOffscreen(1280, 720);
  if (!display || !display->hasGraphics()) {
    state.SkipWithError("no offscreen GL");
    return;
  }
  {
    Runtime runtime(playerConfig());
    StoreService& store = runtime.service<StoreService>();
    PlayerSettings settings = store.settings();
    settings.renderScale = renderScale;
    store.changeSettings(settings);
    if (riding) {
      rideMainGame(runtime);
    } else {
      SceneObject& camera = runtime.createObject("Main Camera");
      camera.setTag("MainCamera");
      camera.addComponent<Camera>();
    }
    timeRenders(state, runtime, *display, 5);
  }
}
BENCHMARK_CAPTURE(BM_RenderPlayerFrame, MainGame, true, 100)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK_CAPTURE(BM_RenderPlayerFrame, MainGameHalfScale, true, 50)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK_CAPTURE(BM_RenderPlayerFrame, ClearOnly, false, 100)->Unit(benchmark::kMillisecond)->MinTime(2.0);

// The riding frame with the drawn work handed to the rasteriser as it goes
// against only at the frame's end, alternating every few frames in one process
// so both meet the same machine load: medians of each, and their ratio.
void BM_RenderPlayerFrameHandOff(benchmark::State& state) {
  auto display = openOffscreen(1280, 720);
  if (!display || !display->hasGraphics()) {
    state.SkipWithError("no offscreen GL");
    return;
  }
  Runtime runtime(playerConfig());
  rideMainGame(runtime);
  Renderer& renderer = runtime.service<Renderer>();
  renderer.setDisplay(display.get());
  for (int i = 0; i < 5; ++i) runtime.frame(1.0f / 60.0f);
  constexpr int kRun = 8;
  std::vector<double> handedOff, atTheEnd;
  int frame = 0;
  for (auto _ : state) {
    const bool handOff = (frame++ / kRun) % 2 == 0;
    renderer.setHandOffTriangles(handOff ? WorkHandOff::kSoftwareTriangles : 0);
    const auto start = std::chrono::steady_clock::now();
    renderer.onRender();
    glFinish();
    (handOff ? handedOff : atTheEnd).push_back(
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
  }
  auto median = [](std::vector<double> v) {
    if (v.empty()) return 0.0;
    std::nth_element(v.begin(), v.begin() + v.size() / 2, v.end());
    return v[v.size() / 2];
  };
  const double with = median(handedOff), without = median(atTheEnd);
  state.counters["handedOff_ms"] = with;
  state.counters["atTheEnd_ms"] = without;
  state.counters["ratio"] = without > 0 ? with / without : 0;
  renderer.setDisplay(nullptr);
}
BENCHMARK(BM_RenderPlayerFrameHandOff)->Unit(benchmark::kMillisecond)->MinTime(4.0);

}  // namespace
}  // namespace outrider
