/*
 * Reshapes a signal in place, sample by sample. Drive and ring modulation need no memory of the
 * past, while echo and reverb read old sound from ring buffers that live only for the call, so
 * each call starts with empty delays. Those two also extend the signal by the tail before
 * processing, which lets the loop run on while the delays ring out.
 */
#include "platform/audio/synth/Effects.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

namespace outrider::synth {

namespace {

// A comb filter with a damped feedback path, as in the classic Schroeder and
// Moorer reverberators.
class Comb {
 public:
  explicit Comb(std::size_t length) : buffer_(std::max<std::size_t>(length, 1), 0.0f) {}
  // Returns what went in one buffer length ago. The fed-back sound first passes a one-pole
  // low-pass, so highs die away faster than lows; damping 0 turns that filter off.
  float run(float input, float feedback, float damping) {
    const float out = buffer_[at_];
    store_ = out * (1.0f - damping) + store_ * damping;
    buffer_[at_] = input + store_ * feedback;
    if (++at_ == buffer_.size()) at_ = 0;
    return out;
  }

 private:
  std::vector<float> buffer_;
  std::size_t at_ = 0;
  float store_ = 0.0f;
};

class AllPass {
 public:
  explicit AllPass(std::size_t length) : buffer_(std::max<std::size_t>(length, 1), 0.0f) {}
  // Sends the input on inverted at once and again after the delay, feeding half back each round: a
  // click of 1 comes out as -1, 1, 0.5, 0.25 and so on.
  float run(float input) {
    const float delayed = buffer_[at_];
    buffer_[at_] = input + delayed * 0.5f;
    if (++at_ == buffer_.size()) at_ = 0;
    return delayed - input;
  }

 private:
  std::vector<float> buffer_;
  std::size_t at_ = 0;
};

}  // namespace

void saturate(Signal& signal, float drive) {
  // The floor keeps the division below finite for a drive of zero or less, which then leaves the
  // sound almost unchanged.
  const float d = std::max(drive, 1e-3f);
  // Brings an input of 1 back to exactly full level. With drive 2, 0.5 becomes about 0.76 / 0.96 =
  // 0.79.
  const float norm = 1.0f / std::tanh(d);
  for (float& s : signal.samples) s = std::tanh(s * d) * norm;
}

void ringModulate(Signal& signal, float frequency, float mix) {
  const float w = 2.0f * std::numbers::pi_v<float> * frequency / static_cast<float>(signal.sampleRate);
  for (std::size_t i = 0; i < signal.size(); ++i) {
    const float ring = signal.samples[i] * std::sin(w * static_cast<float>(i));
    signal.samples[i] += (ring - signal.samples[i]) * mix;
  }
}

void echo(Signal& signal, float delaySeconds, float feedback, float wet, float tailSeconds) {
  const std::size_t delay = std::max<std::size_t>(signal.indexAt(delaySeconds), 1);
  resize(signal, signal.seconds() + std::max(tailSeconds, 0.0f));
  std::vector<float> line(delay, 0.0f);
  std::size_t at = 0;
  for (float& s : signal.samples) {
    const float repeated = line[at];
    // Stored before the wet mix is added, so wet does not alter how repeats decay. A click of 1
    // with feedback 0.5 and wet 0.4 repeats at 0.4, 0.2, 0.1.
    line[at] = s + repeated * feedback;
    if (++at == delay) at = 0;
    s += repeated * wet;
  }
}

void reverb(Signal& signal, float size, float damping, float wet, int spread, float tailSeconds) {
  // Freeverb's tunings at 44.1 kHz, scaled to the signal's rate.
  static constexpr std::array<int, 8> kCombs = {1116, 1188, 1277, 1356, 1422, 1491, 1557, 1617};
  static constexpr std::array<int, 4> kAllPasses = {556, 441, 341, 225};
  const float scaleToRate = static_cast<float>(signal.sampleRate) / 44100.0f;
  // Lengthens every delay equally: at 44.1 kHz a spread of 1 takes the first comb from 1116 to
  // 1139 samples.
  const int offset = spread * 23;
  auto length = [&](int samples) { return static_cast<std::size_t>(static_cast<float>(samples + offset) * scaleToRate); };
  std::vector<Comb> combs;
  for (int n : kCombs) combs.emplace_back(length(n));
  std::vector<AllPass> allPasses;
  for (int n : kAllPasses) allPasses.emplace_back(length(n));

  // Runs from 0.7 to 0.98; staying below 1 is what makes the tail die out.
  const float feedback = 0.7f + 0.28f * std::clamp(size, 0.0f, 1.0f);
  const float damp = 0.4f * std::clamp(damping, 0.0f, 1.0f);
  resize(signal, signal.seconds() + std::max(tailSeconds, 0.0f));
  for (float& s : signal.samples) {
    const float input = s * 0.015f;  // the eight combs add up loud
    float out = 0.0f;
    for (Comb& comb : combs) out += comb.run(input, feedback, damp);
    for (AllPass& allPass : allPasses) out = allPass.run(out);
    s += out * wet * 3.0f;  // and come out quiet again through the all-passes
  }
}

}  // namespace outrider::synth
