// What recording every run costs: one frame's share (its length and three
// fingers moving), and writing out ten minutes of such a ride, as the last run
// of a mode is when the mode is left.

#include <benchmark/benchmark.h>

#include "platform/input/InputRecording.h"

namespace outrider {
namespace {

constexpr float kFrame = 1.0f / 60.0f;

void recordFrame(InputRecording& recording, double t) {
  recording.addFrame(t, kFrame);
  for (int finger = 1; finger <= 3; ++finger)
    recording.add(t, TimelinePointer{PointerPhase::Move, finger,
                                     glm::vec2(100.0f * finger + static_cast<float>(t), 600.5f - static_cast<float>(t))});
}

void BM_RecordingAFrameOfThreeMovingFingers(benchmark::State& state) {
  InputRecording recording;
  double t = 0.0;
  for (auto _ : state) {
    t += kFrame;
    recordFrame(recording, t);
    if (recording.full()) {
      state.PauseTiming();
      recording = InputRecording();
      state.ResumeTiming();
    }
  }
}
BENCHMARK(BM_RecordingAFrameOfThreeMovingFingers);

void BM_WritingOutTenMinutesOfRide(benchmark::State& state) {
  InputRecording recording;
  double t = 0.0;
  for (int frame = 0; frame < 10 * 60 * 60 && !recording.full(); ++frame) recordFrame(recording, t += kFrame);
  const RunStart start{"MainGame", 1, {1280, 720}, {{"points", 1200}}, "0123456789abcdef"};
  size_t bytes = 0;
  for (auto _ : state) {
    std::string text = recording.text(start);
    bytes = text.size();
    benchmark::DoNotOptimize(text);
  }
  state.counters["bytes"] = static_cast<double>(bytes);
}
BENCHMARK(BM_WritingOutTenMinutesOfRide)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace outrider
