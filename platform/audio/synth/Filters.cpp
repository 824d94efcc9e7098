/*
 * Shapes the tone of a Signal in place, one sample after another. Both filter overloads build a
 * fresh Biquad, tune it for a cutoff and Q, then push the samples through run in time order,
 * because each output feeds the next two. soften does the same with one remembered value. The
 * memory starts at zero on each call, so a sound filtered in pieces differs from one filtered
 * whole.
 */
#include "platform/audio/synth/Filters.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace outrider::synth {

namespace {

// The biquads of Robert Bristow-Johnson's audio cookbook, direct form I.
struct Biquad {
  float b0 = 1, b1 = 0, b2 = 0, a1 = 0, a2 = 0;
  // The last two inputs and outputs. tune leaves them alone, so a moving cutoff changes the
  // coefficients without restarting the sound.
  float x1 = 0, x2 = 0, y1 = 0, y2 = 0;

  void tune(FilterKind kind, float cutoff, float q, float rate) {
    // At 44100 Hz the ceiling is 21609 Hz. It keeps w below pi, where sin(w) and so alpha stay
    // positive.
    const float f = std::clamp(cutoff, 10.0f, rate * 0.49f);
    const float w = 2.0f * std::numbers::pi_v<float> * f / rate;
    const float cosw = std::cos(w);
    const float alpha = std::sin(w) / (2.0f * std::max(q, 0.05f));
    float nb0, nb1, nb2;
    switch (kind) {
      case FilterKind::LowPass:
        nb0 = (1 - cosw) / 2, nb1 = 1 - cosw, nb2 = (1 - cosw) / 2;
        break;
      case FilterKind::HighPass:
        nb0 = (1 + cosw) / 2, nb1 = -(1 + cosw), nb2 = (1 + cosw) / 2;
        break;
      case FilterKind::BandPass:
      default:
        nb0 = alpha, nb1 = 0, nb2 = -alpha;  // 0 dB at the centre
        break;
    }
    const float a0 = 1 + alpha;
    b0 = nb0 / a0, b1 = nb1 / a0, b2 = nb2 / a0;
    a1 = -2 * cosw / a0, a2 = (1 - alpha) / a0;
  }

  float run(float x) {
    const float y = b0 * x + b1 * x1 + b2 * x2 - a1 * y1 - a2 * y2;
    x2 = x1, x1 = x, y2 = y1, y1 = y;
    return y;
  }
};

}  // namespace

void filter(Signal& signal, FilterKind kind, float cutoff, float resonance) {
  Biquad biquad;
  biquad.tune(kind, cutoff, resonance, static_cast<float>(signal.sampleRate));
  for (float& s : signal.samples) s = biquad.run(s);
}

void filter(Signal& signal, FilterKind kind, const Curve& cutoff, float resonance) {
  // Retuning every few samples is smooth to the ear and far cheaper than every sample.
  constexpr std::size_t kBlock = 16;
  const float rate = static_cast<float>(signal.sampleRate);
  Biquad biquad;
  for (std::size_t i = 0; i < signal.size(); ++i) {
    if (i % kBlock == 0) biquad.tune(kind, cutoff(static_cast<float>(i) / rate), resonance, rate);
    signal.samples[i] = biquad.run(signal.samples[i]);
  }
}

void soften(Signal& signal, float cutoff) {
  const float rate = static_cast<float>(signal.sampleRate);
  // The share of the remaining gap closed per sample: a 1000 Hz cutoff at 44100 Hz gives about
  // 0.133.
  const float k = 1.0f - std::exp(-2.0f * std::numbers::pi_v<float> * std::clamp(cutoff, 1.0f, rate * 0.49f) / rate);
  float y = 0.0f;
  for (float& s : signal.samples) {
    y += k * (s - y);
    s = y;
  }
}

}  // namespace outrider::synth
