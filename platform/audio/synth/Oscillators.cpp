/*
 * Generates tones, noise and FM as Signals, and builds the Curves that move a frequency over time.
 * tone and pulse go through wave or pulseWave into oscillate, which keeps the phase and hands each
 * sample's phase and step to a small shape function; noise and fm run loops of their own. Phases
 * count turns from 0 to 1, not radians. Sine lookups share one table, built on first use.
 */
#include "platform/audio/synth/Oscillators.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace outrider::synth {

namespace {

constexpr float kTwoPi = 2.0f * std::numbers::pi_v<float>;

// The polynomial band-limited step: smooths the jump of a saw or square over
// one sample either side, which removes most of the aliasing.
float polyBlep(float phase, float step) {
  // Just after the jump the correction runs from -1 back to 0. The step is at most 0.5, so this
  // range and the one before the jump do not overlap.
  if (phase < step) {
    const float t = phase / step;
    return t + t - t * t - 1.0f;
  }
  // Just before the jump it climbs from 0 to 1: with step 0.01, phase 0.995 gives t = -0.5 and a
  // correction of 0.25.
  if (phase > 1.0f - step) {
    const float t = (phase - 1.0f) / step;
    return t * t + t + t + 1.0f;
  }
  return 0.0f;
}

float wrap01(float phase) { return phase - std::floor(phase); }

// sin(2π × phase) from a table: music needs millions of sines, and the
// table's error (below 1e-6) is far under what 16-bit samples can carry.
class SineTable {
 public:
  static constexpr int kSize = 4096;
  SineTable() {
    for (int i = 0; i <= kSize; ++i) table_[i] = static_cast<float>(std::sin(2.0 * std::numbers::pi * i / kSize));
  }
  float operator()(float phase) const {
    const float at = wrap01(phase) * kSize;
    // A tiny negative phase can round up to exactly 1 in wrap01, which makes at 4096; the limit
    // keeps i + 1 inside the table.
    const int i = std::min(static_cast<int>(at), kSize - 1);
    const float t = at - static_cast<float>(i);
    return table_[i] + (table_[i + 1] - table_[i]) * t;
  }

 private:
  // The extra entry closes the circle, so interpolating from index 4095 has a right-hand
  // neighbour.
  float table_[kSize + 1];
};

const SineTable& sine() {
  // Built once on the first call; the language makes that initialisation safe when several threads
  // arrive together.
  static const SineTable table;
  return table;
}

// Walks a phase in [0, 1) through the frequency, calling sample(phase, step).
// Templated on the frequency so a fixed one costs nothing per sample.
template <typename Frequency, typename Sample>
Signal oscillate(const Frequency& frequency, float seconds, int rate, Sample sample) {
  Signal out(seconds, rate);
  const float dt = 1.0f / static_cast<float>(rate);
  float phase = 0.0f;
  for (std::size_t i = 0; i < out.size(); ++i) {
    // Turns per sample: 440 Hz at 44100 Hz is about 0.00998. The ceiling is half the sample rate,
    // and also means that one subtraction is enough to wrap the phase. The floor turns a zero or
    // negative frequency into a very slow forward movement.
    const float step = std::clamp(frequency(static_cast<float>(i) * dt) * dt, 1e-6f, 0.5f);
    out.samples[i] = sample(phase, step);
    phase += step;
    if (phase >= 1.0f) phase -= 1.0f;
  }
  return out;
}

template <typename Frequency>
Signal wave(Waveform waveform, const Frequency& frequency, float seconds, int rate);

template <typename Frequency>
Signal pulseWave(const Frequency& frequency, float duty, float seconds, int rate) {
  const float width = std::clamp(duty, 0.01f, 0.99f);
  return oscillate(frequency, seconds, rate, [width](float phase, float step) {
    float value = phase < width ? 1.0f : -1.0f;
    value += polyBlep(phase, step);
    // The falling edge sits at width, so the phase is shifted to bring that edge to 0, and the
    // correction is subtracted because the jump goes down. With width 0.32, phase 0.33 becomes
    // 0.01.
    value -= polyBlep(wrap01(phase + 1.0f - width), step);
    return value;
  });
}

template <typename Frequency>
Signal wave(Waveform waveform, const Frequency& frequency, float seconds, int rate) {
  switch (waveform) {
    case Waveform::Sine:
      return oscillate(frequency, seconds, rate, [&table = sine()](float phase, float) { return table(phase); });
    case Waveform::Triangle:
      return oscillate(frequency, seconds, rate, [](float phase, float) {
        // Climbs from -1 to 1 at half the period and back. There is no jump to smooth, so polyBlep
        // is not needed.
        return phase < 0.5f ? 4.0f * phase - 1.0f : 3.0f - 4.0f * phase;
      });
    case Waveform::Saw:
      return oscillate(frequency, seconds, rate,
                       [](float phase, float step) { return 2.0f * phase - 1.0f - polyBlep(phase, step); });
    case Waveform::Square:
      return pulseWave(frequency, 0.5f, seconds, rate);
  }
  // Reached only by a value outside the enumerators, which yields silence of the asked length.
  return Signal(seconds, rate);
}

// A xorshift generator. A state of zero would stay zero for good, so the constructor swaps a zero
// seed for a fixed nonzero one; the shifts never turn a nonzero state into zero.
class Random {
 public:
  explicit Random(std::uint32_t seed) : state_(seed ? seed : 0x9e3779b9u) {}
  // Uniform in [-1, 1].
  float next() {
    state_ ^= state_ << 13;
    state_ ^= state_ >> 17;
    state_ ^= state_ << 5;
    // Dividing by 2^31 maps the 32-bit state to 0..2, and the subtraction centres it.
    return static_cast<float>(state_) / 2147483648.0f - 1.0f;
  }

 private:
  std::uint32_t state_;
};

}  // namespace

Signal tone(Waveform waveform, float frequency, float seconds, int rate) {
  return wave(waveform, [frequency](float) { return frequency; }, seconds, rate);
}

Signal tone(Waveform waveform, const Curve& frequency, float seconds, int rate) {
  return wave(waveform, frequency, seconds, rate);
}

Signal pulse(const Curve& frequency, float duty, float seconds, int rate) {
  return pulseWave(frequency, duty, seconds, rate);
}

Curve constant(float value) {
  return [value](float) { return value; };
}

Curve glide(float from, float to, float seconds) {
  // A ratio needs ends above zero, so smaller values count as 0.001. From 160 to 42 Hz the halfway
  // point is about 82 Hz, the geometric mean, not 101.
  const float low = std::max(from, 1e-3f);
  const float ratio = std::max(to, 1e-3f) / low;
  return [low, ratio, seconds](float t) {
    // A duration of zero or less jumps straight to the target.
    const float u = seconds > 0.0f ? std::clamp(t / seconds, 0.0f, 1.0f) : 1.0f;
    return low * std::pow(ratio, u);
  };
}

Curve ramp(float from, float to, float seconds) {
  return [from, to, seconds](float t) {
    const float u = seconds > 0.0f ? std::clamp(t / seconds, 0.0f, 1.0f) : 1.0f;
    return from + (to - from) * u;
  };
}

Curve vibrato(float base, float depthSemitones, float rateHz) {
  return [base, depthSemitones, rateHz](float t) {
    return base * std::exp2(depthSemitones * std::sin(kTwoPi * rateHz * t) / 12.0f);
  };
}

Signal noise(float seconds, std::uint32_t seed, NoiseColour colour, int rate) {
  Signal out(seconds, rate);
  Random random(seed);
  float b0 = 0, b1 = 0, b2 = 0, b3 = 0, b4 = 0, b5 = 0, b6 = 0;
  float brown = 0.0f;
  for (float& sample : out.samples) {
    const float white = random.next();
    switch (colour) {
      case NoiseColour::White:
        sample = white;
        break;
      case NoiseColour::Pink:
        // Paul Kellet's filter bank: within 0.05 dB of -3 dB per octave.
        b0 = 0.99886f * b0 + white * 0.0555179f;
        b1 = 0.99332f * b1 + white * 0.0750759f;
        b2 = 0.96900f * b2 + white * 0.1538520f;
        b3 = 0.86650f * b3 + white * 0.3104856f;
        b4 = 0.55000f * b4 + white * 0.5329522f;
        b5 = -0.7616f * b5 - white * 0.0168980f;
        sample = (b0 + b1 + b2 + b3 + b4 + b5 + b6 + white * 0.5362f) * 0.11f;
        // Set after the sum, so this share of the white noise enters one sample late.
        b6 = white * 0.115926f;
        break;
      case NoiseColour::Brown:
        // Leaky integration keeps the walk from drifting away.
        brown = 0.998f * brown + white * 0.045f;
        sample = brown * 2.5f;
        break;
    }
  }
  // The pink and brown sums can pass full scale. Only then is the whole signal scaled down;
  // quieter noise keeps its level, and white is within range by construction.
  if (colour != NoiseColour::White && peak(out) > 1.0f) normalise(out, 1.0f);
  return out;
}

Signal fm(float carrier, float ratio, float index, float seconds, float indexHalfLife, int rate) {
  Signal out(seconds, rate);
  const SineTable& table = sine();
  // Phases as whole turns, kept in [0, 1) so long notes stay exact.
  const double carrierStep = static_cast<double>(carrier) / rate;
  const double modulatorStep = carrierStep * ratio;
  // Multiplying by this once per sample halves the depth after indexHalfLife × rate samples: 5292
  // of them for 0.12 s at 44100 Hz.
  const double fall = indexHalfLife > 0.0f ? std::exp2(-1.0 / (static_cast<double>(indexHalfLife) * rate)) : 1.0;
  // index is in radians but the table takes turns, hence the division: 2.5 becomes about 0.398.
  double carrierPhase = 0.0, modulatorPhase = 0.0, depth = index / (2.0 * std::numbers::pi);
  for (float& sample : out.samples) {
    const double modulation = depth * table(static_cast<float>(modulatorPhase));
    // The sum may fall outside 0..1; the table wraps it.
    sample = table(static_cast<float>(carrierPhase + modulation));
    carrierPhase += carrierStep;
    carrierPhase -= std::floor(carrierPhase);
    modulatorPhase += modulatorStep;
    modulatorPhase -= std::floor(modulatorPhase);
    depth *= fall;
  }
  return out;
}

// Twelve notes double the frequency: note 60 is 440 × 2^-0.75, about 261.6 Hz.
float noteFrequency(float note) { return 440.0f * std::exp2((note - 69.0f) / 12.0f); }

}  // namespace outrider::synth
