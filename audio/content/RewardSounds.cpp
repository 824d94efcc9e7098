// Chimes for the good things: bright, in tune with each other, short enough
// to repeat often without tiring.

#include "audio/content/Recipes.h"

namespace outrider::recipes {

using namespace synth;

namespace {

// Notes played one after another with one instrument.
struct Step {
  float at, note, seconds, velocity;
};
Signal phrase(const Instrument& instrument, std::initializer_list<Step> steps, float seconds) {
  Signal out(seconds);
  for (const Step& step : steps)
    mixInto(out, instrument(noteFrequency(step.note), step.seconds, step.velocity, kSampleRate), 1.0f, step.at);
  resize(out, seconds);
  return out;
}

void finishReward(Signal& s, float room, float fade, float level) {
  reverb(s, 0.5f, 0.4f, room);
  fadeOut(s, fade);
  normalise(s, level);
}

}  // namespace

Signal energyPickUp() {
  // A quick rising arpeggio, C major to the top C, with a sparkle on top.
  Signal chime = phrase(instruments::bell,
                        {{0.0f, 84, 0.1f, 0.7f}, {0.05f, 88, 0.1f, 0.75f}, {0.1f, 91, 0.1f, 0.8f}, {0.15f, 96, 0.3f, 0.9f}},
                        0.9f);
  Signal glow = phrase(instruments::keys, {{0.0f, 72, 0.35f, 0.6f}, {0.0f, 79, 0.35f, 0.5f}}, 0.9f);
  mixInto(chime, glow, 0.5f);
  finishReward(chime, 0.25f, 0.2f, 0.8f);
  return chime;
}

Signal pointRing() {
  // Two bright notes a fifth apart: "ding-ding".
  Signal chime = phrase(instruments::bell, {{0.0f, 88, 0.1f, 0.8f}, {0.07f, 95, 0.25f, 0.85f}}, 0.6f);
  Signal body = phrase(instruments::keys, {{0.07f, 83, 0.2f, 0.5f}}, 0.6f);
  mixInto(chime, body, 0.4f);
  finishReward(chime, 0.2f, 0.15f, 0.75f);
  return chime;
}

Signal cargoPickUp() {
  // A latch closing, then a rising third: got it.
  Signal latch = noise(0.04f, 61u);
  filter(latch, FilterKind::BandPass, 1800.0f, 2.0f);
  applyDecay(latch, 0.008f, 0.0005f);
  Signal clunk = instruments::tom(noteFrequency(45), 0.2f, 0.9f, kSampleRate);
  Signal out(0.8f);
  mixInto(out, latch, 0.6f);
  mixInto(out, clunk, 0.6f);
  mixInto(out, phrase(instruments::keys, {{0.1f, 72, 0.15f, 0.7f}, {0.2f, 76, 0.3f, 0.8f}}, 0.8f), 0.8f);
  finishReward(out, 0.2f, 0.15f, 0.8f);
  return out;
}

Signal cargoDelivered() {
  // A small fanfare: up the major chord and hold it, bells doubling the top.
  const float seconds = 1.8f;
  Signal out = phrase(instruments::keys,
                      {{0.0f, 67, 0.12f, 0.7f}, {0.1f, 72, 0.12f, 0.75f}, {0.2f, 76, 0.12f, 0.8f},
                       {0.3f, 79, 0.9f, 0.9f}, {0.3f, 72, 0.9f, 0.6f}, {0.3f, 76, 0.9f, 0.6f}},
                      seconds);
  mixInto(out, phrase(instruments::bell, {{0.3f, 91, 0.6f, 0.6f}, {0.3f, 84, 0.6f, 0.5f}}, seconds), 0.5f);
  mixInto(out, phrase(instruments::bass, {{0.3f, 48, 0.8f, 0.7f}}, seconds), 0.5f);
  finishReward(out, 0.3f, 0.3f, 0.8f);
  return out;
}

Signal runOver() {
  // The clock has run out: three falling notes settling on a warm chord, so
  // the end of a run is heard before the scores are read.
  Signal sting = phrase(instruments::bell, {{0.0f, 91, 0.15f, 0.8f}, {0.12f, 88, 0.15f, 0.75f},
                                            {0.24f, 84, 0.5f, 0.85f}}, 1.4f);
  Signal chord = phrase(instruments::keys, {{0.24f, 72, 0.8f, 0.6f}, {0.24f, 76, 0.8f, 0.5f}, {0.24f, 79, 0.8f, 0.5f}},
                        1.4f);
  mixInto(sting, chord, 0.6f);
  finishReward(sting, 0.35f, 0.4f, 0.8f);
  return sting;
}

}  // namespace outrider::recipes
