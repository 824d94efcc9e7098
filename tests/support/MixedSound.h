#pragma once
// Listening to what the player would hear: a runtime whose sound mixes into
// memory (OpenAL Soft's loopback device) frame by frame, and the few
// measures the sound tests read from that mix.

#include <algorithm>
#include <cmath>
#include <complex>
#include <memory>
#include <vector>

#include "platform/audio/AudioSystem.h"
#include "platform/core/Runtime.h"

namespace outrider::testing {

constexpr int kMixRate = AudioDevice::kCaptureRate;

// Gives the runtime a capturing sound system; call before anything makes a sound.
inline AudioSystem& listenTo(Runtime& runtime) {
  AudioDevice::Options options;
  options.capture = true;
  auto system = std::make_unique<AudioSystem>(runtime, options);
  AudioSystem& added = *system;
  runtime.addService(std::move(system));
  return added;
}

// What was mixed since the last call, the two channels averaged.
inline std::vector<float> heard(AudioSystem& audio) {
  const std::vector<float> stereo = audio.device().takeCaptured();
  std::vector<float> mono(stereo.size() / 2);
  for (size_t i = 0; i < mono.size(); ++i) mono[i] = 0.5f * (stereo[2 * i] + stereo[2 * i + 1]);
  return mono;
}

inline float rms(const std::vector<float>& s, size_t from = 0, size_t to = SIZE_MAX) {
  to = std::min(to, s.size());
  double sum = 0.0;
  for (size_t i = from; i < to; ++i) sum += double(s[i]) * s[i];
  return to > from ? static_cast<float>(std::sqrt(sum / double(to - from))) : 0.0f;
}

// Level in dB below a full-scale square wave; -200 for silence.
inline float dbfs(const std::vector<float>& s, size_t from = 0, size_t to = SIZE_MAX) {
  const float level = rms(s, from, to);
  return level > 0.0f ? 20.0f * std::log10(level) : -200.0f;
}

inline float decibels(float ratio) { return 20.0f * std::log10(ratio); }

// The largest change from one sample to the next: a cut mid-wave is a step.
inline float largestStep(const std::vector<float>& s, size_t from = 1, size_t to = SIZE_MAX) {
  float largest = 0.0f;
  for (size_t i = std::max<size_t>(from, 1); i < std::min(to, s.size()); ++i)
    largest = std::max(largest, std::fabs(s[i] - s[i - 1]));
  return largest;
}

// Power per frequency bin of a Hann-windowed stretch of 2^k samples.
inline std::vector<double> powerSpectrum(const std::vector<float>& s, size_t from, size_t length) {
  std::vector<std::complex<double>> x(length);
  for (size_t i = 0; i < length; ++i) {
    const double window = 0.5 - 0.5 * std::cos(2.0 * M_PI * double(i) / double(length));
    x[i] = from + i < s.size() ? window * s[from + i] : 0.0;
  }
  for (size_t i = 1, j = 0; i < length; ++i) {  // bit-reversed order, then butterflies
    size_t bit = length >> 1;
    for (; j & bit; bit >>= 1) j ^= bit;
    j ^= bit;
    if (i < j) std::swap(x[i], x[j]);
  }
  for (size_t span = 2; span <= length; span <<= 1) {
    const std::complex<double> turn = std::polar(1.0, -2.0 * M_PI / double(span));
    for (size_t start = 0; start < length; start += span) {
      std::complex<double> w = 1.0;
      for (size_t k = 0; k < span / 2; ++k, w *= turn) {
        const std::complex<double> odd = w * x[start + k + span / 2];
        x[start + k + span / 2] = x[start + k] - odd;
        x[start + k] += odd;
      }
    }
  }
  std::vector<double> power(length / 2);
  for (size_t k = 0; k < power.size(); ++k) power[k] = std::norm(x[k]);
  return power;
}

// Energy between two frequencies (Hz), over 8192-sample stretches.
inline double bandEnergy(const std::vector<float>& s, float fromHz, float toHz) {
  constexpr size_t kLength = 8192;
  double energy = 0.0;
  for (size_t from = 0; from + kLength <= s.size(); from += kLength) {
    const std::vector<double> power = powerSpectrum(s, from, kLength);
    for (size_t k = 1; k < power.size(); ++k) {
      const double hz = double(k) * kMixRate / double(kLength);
      if (hz >= fromHz && hz < toHz) energy += power[k];
    }
  }
  return energy;
}

// The spectrum's centre of gravity in Hz, over 8192-sample stretches.
inline float spectralCentroid(const std::vector<float>& s) {
  constexpr size_t kLength = 8192;
  double weighted = 0.0, total = 0.0;
  for (size_t from = 0; from + kLength <= s.size(); from += kLength) {
    const std::vector<double> power = powerSpectrum(s, from, kLength);
    for (size_t k = 1; k < power.size(); ++k) {
      weighted += power[k] * double(k) * kMixRate / double(kLength);
      total += power[k];
    }
  }
  return total > 0.0 ? static_cast<float>(weighted / total) : 0.0f;
}

}  // namespace outrider::testing
