/*
 * Shapes loudness over time by multiplying each sample by a gain worked out from its index and the
 * sample rate. The signal's length never changes, and since the functions only multiply, several
 * can be laid over one another.
 */
#include "platform/audio/synth/Envelope.h"

#include <algorithm>
#include <cmath>

namespace outrider::synth {

namespace {

// Release falls from the level reached when the note ended, not from sustain, so a short note does
// not jump. With attack 0.1, release 0.2 and a note of 0.05 seconds, it starts at 0.5 and has
// dropped to 0.25 at 0.15 seconds.
float adsrLevel(const Adsr& e, float noteSeconds, float t) {
  auto held = [&](float at) {
    if (at < e.attack) return at / e.attack;
    if (at < e.attack + e.decay) return 1.0f - (1.0f - e.sustain) * (at - e.attack) / e.decay;
    return e.sustain;
  };
  if (t < noteSeconds) return held(t);
  if (e.release <= 0.0f) return 0.0f;
  const float level = held(noteSeconds);
  return std::max(0.0f, level * (1.0f - (t - noteSeconds) / e.release));
}

}  // namespace

void applyAdsr(Signal& signal, const Adsr& envelope, float noteSeconds) {
  Adsr e = envelope;
  // Even an attack of zero rises over 0.1 ms, so the sound starts from silence instead of a step.
  e.attack = std::max(e.attack, 1e-4f);
  e.decay = std::max(e.decay, 1e-4f);
  const float dt = 1.0f / static_cast<float>(signal.sampleRate);
  for (std::size_t i = 0; i < signal.size(); ++i)
    signal.samples[i] *= adsrLevel(e, noteSeconds, static_cast<float>(i) * dt);
}

void applyDecay(Signal& signal, float halfLife, float attack) {
  const float dt = 1.0f / static_cast<float>(signal.sampleRate);
  // The factor that, multiplied up over halfLife seconds, comes to one half. A half-life of zero
  // or less silences everything after the first sample.
  const float perSample = halfLife > 0.0f ? std::exp2(-dt / halfLife) : 0.0f;
  float level = 1.0f;
  for (std::size_t i = 0; i < signal.size(); ++i) {
    const float t = static_cast<float>(i) * dt;
    const float rise = attack > 0.0f && t < attack ? t / attack : 1.0f;
    signal.samples[i] *= level * rise;
    // Decay runs during the attack too: with both at 0.1 seconds the gain is only 0.5 when the
    // rise completes.
    level *= perSample;
  }
}

void applyEnvelope(Signal& signal, const std::vector<std::pair<float, float>>& points) {
  if (points.empty()) return;
  const float dt = 1.0f / static_cast<float>(signal.sampleRate);
  // Only moves forward as time does, so points must be sorted by time. Outside their range the
  // first or last gain holds; two points at one time make a step.
  std::size_t segment = 0;
  for (std::size_t i = 0; i < signal.size(); ++i) {
    const float t = static_cast<float>(i) * dt;
    while (segment + 1 < points.size() && t >= points[segment + 1].first) ++segment;
    float gain;
    if (t <= points.front().first) {
      gain = points.front().second;
    } else if (segment + 1 >= points.size()) {
      gain = points.back().second;
    } else {
      const auto& [t0, g0] = points[segment];
      const auto& [t1, g1] = points[segment + 1];
      gain = t1 > t0 ? g0 + (g1 - g0) * (t - t0) / (t1 - t0) : g1;
    }
    signal.samples[i] *= gain;
  }
}

void applyGain(Signal& signal, const Curve& gain) {
  const float dt = 1.0f / static_cast<float>(signal.sampleRate);
  for (std::size_t i = 0; i < signal.size(); ++i) signal.samples[i] *= gain(static_cast<float>(i) * dt);
}

void fadeIn(Signal& signal, float seconds) {
  const std::size_t n = std::min(signal.indexAt(seconds), signal.size());
  for (std::size_t i = 0; i < n; ++i) signal.samples[i] *= static_cast<float>(i) / static_cast<float>(n);
}

void fadeOut(Signal& signal, float seconds) {
  // The cap keeps start from wrapping below zero when the fade is longer than the signal. A fade
  // of 4 samples uses 0.75, 0.5, 0.25 and 0, ending on silence.
  const std::size_t n = std::min(signal.indexAt(seconds), signal.size());
  const std::size_t start = signal.size() - n;
  for (std::size_t i = 0; i < n; ++i)
    signal.samples[start + i] *= static_cast<float>(n - 1 - i) / static_cast<float>(n);
}

}  // namespace outrider::synth
