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
  if (phase < step) {
    const float t = phase / step;
    return t + t - t * t - 1.0f;
  }
  if (phase > 1.0f - step) {
    const float t = (phase - 1.0f) / step;
    return t * t + t + t + 1.0f;
  }
  return 0.0f;
}

float wrap01(float phase) { return phase - std::floor(phase); }

// Walks a phase in [0, 1) through the frequency curve, calling sample(phase, step).
template <typename Sample>
Signal oscillate(const Curve& frequency, float seconds, int rate, Sample sample) {
  Signal out(seconds, rate);
  const float dt = 1.0f / static_cast<float>(rate);
  float phase = 0.0f;
  for (std::size_t i = 0; i < out.size(); ++i) {
    const float step = std::clamp(frequency(static_cast<float>(i) * dt) * dt, 0.0f, 0.5f);
    out.samples[i] = sample(phase, std::max(step, 1e-6f));
    phase = wrap01(phase + step);
  }
  return out;
}

class Random {
 public:
  explicit Random(std::uint32_t seed) : state_(seed ? seed : 0x9e3779b9u) {}
  // Uniform in [-1, 1].
  float next() {
    state_ ^= state_ << 13;
    state_ ^= state_ >> 17;
    state_ ^= state_ << 5;
    return static_cast<float>(state_) / 2147483648.0f - 1.0f;
  }

 private:
  std::uint32_t state_;
};

}  // namespace

Signal tone(Waveform waveform, float frequency, float seconds, int rate) {
  return tone(waveform, constant(frequency), seconds, rate);
}

Signal tone(Waveform waveform, const Curve& frequency, float seconds, int rate) {
  switch (waveform) {
    case Waveform::Sine:
      return oscillate(frequency, seconds, rate, [](float phase, float) { return std::sin(kTwoPi * phase); });
    case Waveform::Triangle:
      return oscillate(frequency, seconds, rate, [](float phase, float) {
        return phase < 0.5f ? 4.0f * phase - 1.0f : 3.0f - 4.0f * phase;
      });
    case Waveform::Saw:
      return oscillate(frequency, seconds, rate,
                       [](float phase, float step) { return 2.0f * phase - 1.0f - polyBlep(phase, step); });
    case Waveform::Square:
      return pulse(frequency, 0.5f, seconds, rate);
  }
  return Signal(seconds, rate);
}

Signal pulse(const Curve& frequency, float duty, float seconds, int rate) {
  const float width = std::clamp(duty, 0.01f, 0.99f);
  return oscillate(frequency, seconds, rate, [width](float phase, float step) {
    float value = phase < width ? 1.0f : -1.0f;
    value += polyBlep(phase, step);
    value -= polyBlep(wrap01(phase + 1.0f - width), step);
    return value;
  });
}

Curve constant(float value) {
  return [value](float) { return value; };
}

Curve glide(float from, float to, float seconds) {
  const float low = std::max(from, 1e-3f);
  const float ratio = std::max(to, 1e-3f) / low;
  return [low, ratio, seconds](float t) {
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
        b6 = white * 0.115926f;
        break;
      case NoiseColour::Brown:
        // Leaky integration keeps the walk from drifting away.
        brown = 0.998f * brown + white * 0.045f;
        sample = brown * 2.5f;
        break;
    }
  }
  if (colour != NoiseColour::White && peak(out) > 1.0f) normalise(out, 1.0f);
  return out;
}

Signal fm(float carrier, float ratio, float index, float seconds, float indexHalfLife, int rate) {
  Signal out(seconds, rate);
  const float dt = 1.0f / static_cast<float>(rate);
  const float modulator = carrier * ratio;
  for (std::size_t i = 0; i < out.size(); ++i) {
    // Phases in double: a float loses the fine phase after a few seconds.
    const double t = static_cast<double>(i) * dt;
    const double depth = indexHalfLife > 0.0f ? index * std::exp2(-t / indexHalfLife) : index;
    const double twoPi = 2.0 * std::numbers::pi;
    out.samples[i] = static_cast<float>(std::sin(twoPi * carrier * t + depth * std::sin(twoPi * modulator * t)));
  }
  return out;
}

float noteFrequency(float note) { return 440.0f * std::exp2((note - 69.0f) / 12.0f); }

}  // namespace outrider::synth
