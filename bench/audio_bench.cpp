// Sound: the per-frame cost of keeping sources in step with their objects,
// how long the heaviest clips take to make, and to read back once kept in the
// data folder.

#include <benchmark/benchmark.h>

#include <filesystem>

#include "audio/ClipNames.h"
#include "audio/content/Recipes.h"
#include "platform/audio/ClipCache.h"
#include "platform/audio/ClipLibrary.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSystem.h"
#include "platform/core/Runtime.h"
#include "tests/support/TempFolder.h"

namespace outrider {
namespace {

// 64 spatial sources on moving objects, as a busy fight might have.
void BM_AudioFrameEnd64Sources(benchmark::State& state) {
  const testing::TempFolder data("outrider-bench-audio-");
  Runtime runtime(RuntimeConfig{OUTRIDER_SOURCE_DIR "/assets", data.path(), 1, true});
  std::vector<SceneObject*> objects;
  for (int i = 0; i < 64; ++i) {
    SceneObject& object = runtime.createObject("Source" + std::to_string(i));
    auto& source = object.addComponent<AudioSource>();
    source.spatial = true;
    source.loop = true;
    objects.push_back(&object);
  }
  AudioSystem& audio = runtime.service<AudioSystem>();
  float t = 0.0f;
  for (auto _ : state) {
    t += 1.0f / 60.0f;
    for (SceneObject* object : objects) object->transform().setPosition({t, 0.0f, t});
    audio.onFrameEnd();
  }
}
BENCHMARK(BM_AudioFrameEnd64Sources);

// Tearing down a scene of many sources: each leaves the system as it goes, so
// the whole teardown should grow in step with the count, not with its square.
void BM_TearDownSources(benchmark::State& state) {
  for (auto _ : state) {
    state.PauseTiming();
    auto runtime = std::make_unique<Runtime>(RuntimeConfig{OUTRIDER_SOURCE_DIR "/assets", {}, 1, true});
    for (int64_t i = 0; i < state.range(0); ++i) runtime->createObject("Source").addComponent<AudioSource>();
    runtime->service<AudioSystem>().onFrameEnd();
    state.ResumeTiming();
    runtime.reset();
  }
  state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_TearDownSources)->RangeMultiplier(4)->Range(1 << 10, 1 << 16)->Unit(benchmark::kMillisecond)->Complexity();

void BM_MakeEngineLoop(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(recipes::engineLoop());
}
BENCHMARK(BM_MakeEngineLoop)->Unit(benchmark::kMillisecond);

void BM_MakeExplosion(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(recipes::explosion(2));
}
BENCHMARK(BM_MakeExplosion)->Unit(benchmark::kMillisecond);

void BM_MakeLevelMusic(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(recipes::levelMusic());
}
BENCHMARK(BM_MakeLevelMusic)->Unit(benchmark::kMillisecond)->Iterations(3);

// The game's level music kept in a data folder, read back as the next
// session does.
void BM_ReadKeptLevelMusic(benchmark::State& state) {
  const testing::TempFolder folder("outrider-bench-clips-");
  const std::filesystem::path file = clipCacheFile(folder.path(), clips::levelMusic, 1);
  std::string problem;
  writeCachedClip(file, 1, *ClipLibrary::shared().get(clips::levelMusic), problem);
  for (auto _ : state) benchmark::DoNotOptimize(readCachedClip(file, clips::levelMusic, 1, problem));
  if (!readCachedClip(file, clips::levelMusic, 1, problem)) state.SkipWithError("the kept music was refused");
}
BENCHMARK(BM_ReadKeptLevelMusic)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace outrider
