// The bike's engine and nitro: loops that join without a seam, made so the
// engine's pitch can be raised (1 at idle, about 2.5 at the rev limit).

#include <cmath>
#include <numbers>

#include "audio/content/Recipes.h"

namespace outrider::recipes {

using namespace synth;

namespace {

constexpr float kTwoPi = 2.0f * std::numbers::pi_v<float>;

// Runs a filter over a loop as if it had been running forever, so the end
// flows into the start.
void filterLoop(Signal& loop, FilterKind kind, float cutoff, float resonance) {
  applyAroundLoop(loop, [&](Signal& s) { filter(s, kind, cutoff, resonance); });
}

}  // namespace

Signal engineLoop() {
  // A V-twin's uneven beat: two firings per 1600-sample cycle, the second
  // 40% of the way round. Whole cycles only, so the loop closes exactly.
  constexpr int kCycle = 1600;
  constexpr int kCycles = 40;  // 1.45 s at 44.1 kHz
  Signal pulses(0.0f);
  pulses.samples.assign(kCycle * kCycles, 0.0f);
  for (int c = 0; c < kCycles; ++c) {
    // A slow, loop-periodic wobble of strength keeps it from sounding stamped.
    const float phase = static_cast<float>(c) / kCycles;
    const float strength = 1.0f + 0.12f * std::sin(kTwoPi * 3.0f * phase) + 0.06f * std::sin(kTwoPi * 7.0f * phase);
    pulses.samples[static_cast<size_t>(c * kCycle)] = strength;
    pulses.samples[static_cast<size_t>(c * kCycle + kCycle * 2 / 5)] = 0.85f * strength;
  }

  // Each firing rings the engine's body, the exhaust and a little bark.
  Signal body = pulses, exhaust = pulses, bark = pulses;
  filterLoop(body, FilterKind::LowPass, 140.0f, 3.0f);
  filterLoop(exhaust, FilterKind::BandPass, 380.0f, 5.0f);
  filterLoop(bark, FilterKind::BandPass, 1150.0f, 4.0f);

  Signal engine = body;
  scale(engine, 6.0f);
  mixInto(engine, exhaust, 9.0f);
  mixInto(engine, bark, 3.0f);

  // Mechanical rumble under the beat.
  Signal rumble = noise(engine.seconds(), 41u, NoiseColour::Brown);
  rumble.samples.resize(engine.size());
  filterLoop(rumble, FilterKind::LowPass, 260.0f, 0.7f);
  normalise(rumble, 1.0f);
  mixInto(engine, rumble, 0.12f * peak(engine));

  saturate(engine, 2.2f);
  filterLoop(engine, FilterKind::LowPass, 3200.0f, 0.7f);
  // Take the offset out so the loop does not thump where it closes.
  double mean = 0.0;
  for (float s : engine.samples) mean += s;
  mean /= static_cast<double>(engine.size());
  for (float& s : engine.samples) s -= static_cast<float>(mean);
  normalise(engine, 0.85f);
  return engine;
}

Signal nitroLoop() {
  const float seconds = 2.0f;
  // Hiss and roar through a band that drifts with periods that fit the loop.
  Signal hiss = noise(seconds, 77u, NoiseColour::White);
  const Curve band = [](float t) {
    return 2200.0f * std::exp2(0.35f * std::sin(kTwoPi * 0.5f * t) + 0.12f * std::sin(kTwoPi * 3.0f * t));
  };
  applyAroundLoop(hiss, [&](Signal& s) { filter(s, FilterKind::BandPass, band, 1.1f); });

  Signal roar = noise(seconds, 78u, NoiseColour::Brown);
  filterLoop(roar, FilterKind::LowPass, 500.0f, 0.9f);
  normalise(roar, 1.0f);

  Signal air = noise(seconds, 79u, NoiseColour::White);
  filterLoop(air, FilterKind::HighPass, 6000.0f, 0.7f);

  Signal nitro = hiss;
  normalise(nitro, 1.0f);
  mixInto(nitro, roar, 0.8f);
  mixInto(nitro, air, 0.15f);
  // A flutter at 12 Hz, whole periods in the loop: a burning, rushing feel.
  applyGain(nitro, [](float t) { return 0.85f + 0.15f * std::sin(kTwoPi * 12.0f * t); });
  saturate(nitro, 1.5f);
  // A broad hiss is loud for its peak: kept low so a pickup's chime rings out over a burning nitro.
  normalise(nitro, 0.55f);
  return nitro;
}

}  // namespace outrider::recipes
