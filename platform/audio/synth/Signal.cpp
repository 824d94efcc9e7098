/*
 * Holds the sample buffers and the arithmetic that mixes, levels, loops and exports them. Times in
 * seconds become sample positions by rounding, mostly through indexAt, and the loops then work on
 * whole samples. Mixing, scaling, resizing and looping change their target in place, while concat
 * and toClip build new values. Nothing here resamples, so signals that are combined must share a
 * rate, and a mismatch throws.
 */
#include "platform/audio/synth/Signal.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <stdexcept>

namespace outrider::synth {

namespace {

void requireSameRate(const Signal& a, const Signal& b) {
  if (a.sampleRate != b.sampleRate) throw std::invalid_argument("synth: mixing signals of different sample rates");
}

}  // namespace

Signal::Signal(float seconds, int rate) : sampleRate(rate) {
  // Rounds to the nearest sample, so 0.006 s at 44100 Hz is 265 samples; a negative length gives
  // an empty signal.
  samples.assign(static_cast<std::size_t>(std::max(0.0f, std::round(seconds * static_cast<float>(rate)))), 0.0f);
}

std::size_t Signal::indexAt(float seconds) const {
  // Negative times land on sample 0. The result is not limited to the signal's size, so callers
  // must grow or wrap as they need.
  return static_cast<std::size_t>(std::max(0.0f, std::round(seconds * static_cast<float>(sampleRate))));
}

void mixInto(Signal& target, const Signal& source, float gain, float atSeconds) {
  requireSameRate(target, source);
  const std::size_t start = target.indexAt(atSeconds);
  // Only ever grows, and fills any gap with silence: 50 samples mixed at index 80 into a target of
  // 100 make it 130 long.
  if (target.samples.size() < start + source.size()) target.samples.resize(start + source.size(), 0.0f);
  for (std::size_t i = 0; i < source.size(); ++i) target.samples[start + i] += source.samples[i] * gain;
}

void mixInto(StereoSignal& target, const Signal& source, float gain, float pan, float atSeconds) {
  // Maps pan to an angle from 0 to a quarter turn. In the centre both gains are 0.707, and the
  // squares of the two add up to 1 at each position.
  const float angle = (std::clamp(pan, -1.0f, 1.0f) + 1.0f) * 0.25f * std::numbers::pi_v<float>;
  mixInto(target.left, source, gain * std::cos(angle), atSeconds);
  mixInto(target.right, source, gain * std::sin(angle), atSeconds);
  // Keep both channels the same length.
  const std::size_t length = std::max(target.left.size(), target.right.size());
  target.left.samples.resize(length, 0.0f);
  target.right.samples.resize(length, 0.0f);
}

void mixWrapped(Signal& target, const Signal& source, float gain, float atSeconds) {
  requireSameRate(target, source);
  const std::size_t length = target.size();
  if (length == 0) return;
  // The remainder lets a start beyond the end wrap as well: index 250 in a loop of 100 begins at
  // 50. A source longer than the loop goes round several times.
  std::size_t at = target.indexAt(atSeconds) % length;
  for (float sample : source.samples) {
    target.samples[at] += sample * gain;
    if (++at == length) at = 0;
  }
}

Signal concat(const Signal& first, const Signal& second) {
  requireSameRate(first, second);
  Signal result = first;
  result.samples.insert(result.samples.end(), second.samples.begin(), second.samples.end());
  return result;
}

void scale(Signal& signal, float gain) {
  for (float& s : signal.samples) s *= gain;
}

void resize(Signal& signal, float seconds) { signal.samples.resize(signal.indexAt(seconds), 0.0f); }

float peak(const Signal& signal) {
  float result = 0.0f;
  for (float s : signal.samples) result = std::max(result, std::abs(s));
  return result;
}

float rms(const Signal& signal) {
  if (signal.samples.empty()) return 0.0f;
  double sum = 0.0;
  // Summed in double, so small squares are not lost against a large running total in a long
  // signal.
  for (float s : signal.samples) sum += static_cast<double>(s) * s;
  return static_cast<float>(std::sqrt(sum / static_cast<double>(signal.samples.size())));
}

void normalise(Signal& signal, float target) {
  const float loudest = peak(signal);
  if (loudest > 0.0f) scale(signal, target / loudest);
}

void normalise(StereoSignal& signal, float target) {
  // Both channels get the same gain, taken from the louder one, so the stereo balance is kept.
  const float loudest = std::max(peak(signal.left), peak(signal.right));
  if (loudest <= 0.0f) return;
  scale(signal.left, target / loudest);
  scale(signal.right, target / loudest);
}

void makeLoop(Signal& signal, float crossfadeSeconds) {
  // At most half the signal, so the head and the tail being blended do not overlap.
  const std::size_t fade = std::min(signal.indexAt(crossfadeSeconds), signal.size() / 2);
  if (fade == 0) return;
  const std::size_t body = signal.size() - fade;
  for (std::size_t i = 0; i < fade; ++i) {
    // Equal-power crossfade: the tail fades out over the head fading in.
    const float t = (static_cast<float>(i) + 0.5f) / static_cast<float>(fade);
    const float in = std::sin(t * 0.5f * std::numbers::pi_v<float>);
    const float out = std::cos(t * 0.5f * std::numbers::pi_v<float>);
    // With 1000 samples and a fade of 100, body is 900. New sample 0 is almost entirely old sample
    // 900, which followed 899, the last one kept, so the wrap continues the original wave.
    signal.samples[i] = signal.samples[i] * in + signal.samples[body + i] * out;
  }
  signal.samples.resize(body);
}

void applyAroundLoop(Signal& loop, const std::function<void(Signal&)>& effect) {
  const std::size_t length = loop.size();
  if (length == 0) return;
  Signal twice = concat(loop, loop);
  // The effect may lengthen the signal but must leave at least two laps, since the copy below
  // reads up to 2 × length.
  effect(twice);
  // An effect that grows the signal leaves a tail past the second lap: wrap it too.
  Signal result(0.0f, loop.sampleRate);
  result.samples.assign(twice.samples.begin() + static_cast<std::ptrdiff_t>(length),
                        twice.samples.begin() + static_cast<std::ptrdiff_t>(2 * length));
  // The first sample past the second lap lands on index 0, and the remainder folds tails longer
  // than a whole lap.
  for (std::size_t i = 2 * length; i < twice.size(); ++i) result.samples[(i - 2 * length) % length] += twice.samples[i];
  loop = std::move(result);
}

ClipHandle toClip(const Signal& signal, std::string name) {
  return SoundClip::fromFloat(std::move(name), signal.sampleRate, 1, signal.samples);
}

ClipHandle toClip(const StereoSignal& signal, std::string name) {
  if (signal.left.sampleRate != signal.right.sampleRate)
    throw std::invalid_argument("synth: stereo channels of different sample rates");
  // A shorter channel is padded, because the interleaved buffer starts out as silence.
  const std::size_t frames = std::max(signal.left.size(), signal.right.size());
  std::vector<float> interleaved(frames * 2, 0.0f);
  for (std::size_t i = 0; i < signal.left.size(); ++i) interleaved[2 * i] = signal.left.samples[i];
  for (std::size_t i = 0; i < signal.right.size(); ++i) interleaved[2 * i + 1] = signal.right.samples[i];
  return SoundClip::fromFloat(std::move(name), signal.left.sampleRate, 2, interleaved);
}

}  // namespace outrider::synth
