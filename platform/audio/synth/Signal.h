#pragma once
// Sample buffers for building sounds in code: mono float samples in [-1, 1]
// at a sample rate, a stereo pair for music, and the mixing helpers.

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

#include "platform/audio/SoundClip.h"

namespace outrider::synth {

constexpr int kSampleRate = 44100;

// A value that changes over a sound's time in seconds (a frequency, a cutoff, a gain).
using Curve = std::function<float(float seconds)>;

struct Signal {
  int sampleRate = kSampleRate;
  std::vector<float> samples;

  Signal() = default;
  // Silence of the given length.
  explicit Signal(float seconds, int rate = kSampleRate);

  std::size_t size() const { return samples.size(); }
  float seconds() const { return static_cast<float>(samples.size()) / static_cast<float>(sampleRate); }
  std::size_t indexAt(float seconds) const;
};

struct StereoSignal {
  Signal left, right;

  StereoSignal() = default;
  explicit StereoSignal(float seconds, int rate = kSampleRate) : left(seconds, rate), right(seconds, rate) {}
  float seconds() const { return left.seconds(); }
};

// Adds source × gain into target from `atSeconds` on, growing target to fit.
// Both must share a sample rate (std::invalid_argument otherwise).
void mixInto(Signal& target, const Signal& source, float gain = 1.0f, float atSeconds = 0.0f);
// The same into a stereo pair, placed by pan from -1 (left) to 1 (right) at
// equal power.
void mixInto(StereoSignal& target, const Signal& source, float gain = 1.0f, float pan = 0.0f,
             float atSeconds = 0.0f);
// Like mixInto, but what runs past the end of target comes in at its start,
// so a loop keeps its tails without a seam.
void mixWrapped(Signal& target, const Signal& source, float gain = 1.0f, float atSeconds = 0.0f);

Signal concat(const Signal& first, const Signal& second);
void scale(Signal& signal, float gain);
// Cuts or pads with silence to the given length.
void resize(Signal& signal, float seconds);
float peak(const Signal& signal);
float rms(const Signal& signal);
// Scales so the loudest sample sits at `target`; silence stays silence.
void normalise(Signal& signal, float target = 0.9f);
void normalise(StereoSignal& signal, float target = 0.9f);

// Turns a sound into a seamless loop: the last `crossfadeSeconds` are faded
// into the start and dropped, so the end runs smoothly into the beginning.
void makeLoop(Signal& signal, float crossfadeSeconds);
// Runs an effect with a tail (echo, reverb) over two laps of a loop and keeps
// the second, so the tail of the end rings on over the start.
void applyAroundLoop(Signal& loop, const std::function<void(Signal&)>& effect);

ClipHandle toClip(const Signal& signal, std::string name);
ClipHandle toClip(const StereoSignal& signal, std::string name);

}  // namespace outrider::synth
