// The player being hit, and the enemies' attacks and defeats. The game
// plays enemy sounds at pitches from 0.8 to 1.25, so they are made plain.

#include <cmath>

#include "audio/content/Recipes.h"

namespace outrider::recipes {

using namespace synth;

namespace {

// The pitch falls during the first 40% of the sound: with 0.4 s that is 0.16 s. The half-life
// should be short against the length, or the end is cut off audibly; 0.07 s in 0.4 s leaves about
// 2%.
Signal thud(float from, float to, float seconds, float halfLife) {
  Signal s = tone(Waveform::Sine, glide(from, to, seconds * 0.4f), seconds);
  applyDecay(s, halfLife, 0.002f);
  return s;
}

// Filtering takes away a different amount of noise for each kind and cutoff, so the level is set
// last. That lets callers' mix gains compare from one burst to another. A fixed seed gives the
// same noise on each run.
Signal burst(float seconds, std::uint32_t seed, FilterKind kind, const Curve& cutoff, float resonance, float halfLife) {
  Signal s = noise(seconds, seed);
  filter(s, kind, cutoff, resonance);
  applyDecay(s, halfLife, 0.001f);
  normalise(s, 1.0f);
  return s;
}

// The fade follows the reverb so that the room's tail is faded too, and the level comes last
// because both steps before it change the peak.
void finishHit(Signal& s, float room, float fade, float level) {
  if (room > 0.0f) reverb(s, 0.35f, 0.5f, room);
  fadeOut(s, fade);
  normalise(s, level);
}

}  // namespace

// Any variant other than 2 gives the crunch.
Signal damageHit(int variant) {
  Signal hit(0.45f);
  if (variant == 2) {
    // A metal clank: inharmonic partials ring briefly over a knock.
    Signal clank = fm(620.0f, 1.41f, 3.0f, 0.4f, 0.05f);
    applyDecay(clank, 0.06f, 0.001f);
    mixInto(hit, clank, 0.5f);
    mixInto(hit, thud(140.0f, 60.0f, 0.3f, 0.05f), 0.8f);
    mixInto(hit, burst(0.2f, 81u, FilterKind::BandPass, constant(3000.0f), 0.8f, 0.02f), 0.4f);
  } else {
    // A heavy crunch.
    mixInto(hit, thud(120.0f, 45.0f, 0.4f, 0.07f), 1.0f);
    mixInto(hit, burst(0.35f, 82u, FilterKind::LowPass, glide(3000.0f, 300.0f, 0.2f), 1.2f, 0.05f), 0.8f);
  }
  // Saturating the finished mix makes the layers distort together. Their gains set the balance and
  // the drive, while finishHit sets the final peak.
  saturate(hit, 3.0f);
  finishHit(hit, 0.1f, 0.05f, 0.9f);
  return hit;
}

Signal enemyShot(int variant) {
  Signal shot(0.4f);
  if (variant == 2) {
    // A low plasma "thoom".
    Signal bolt = tone(Waveform::Saw, glide(900.0f, 120.0f, 0.25f), 0.35f);
    // The cutoff falls along with the pitch but stays above it, from 4000 over 900 Hz down to 400
    // over 120 Hz, so the fundamental is kept as the tone darkens.
    filter(bolt, FilterKind::LowPass, glide(4000.0f, 400.0f, 0.3f), 3.0f);
    applyDecay(bolt, 0.08f, 0.002f);
    mixInto(shot, bolt, 0.7f);
    mixInto(shot, thud(160.0f, 60.0f, 0.3f, 0.05f), 0.6f);
  } else {
    // A bright falling "pew".
    Signal pew = pulse(glide(2200.0f, 320.0f, 0.16f), 0.3f, 0.22f);
    filter(pew, FilterKind::LowPass, 5000.0f);
    applyDecay(pew, 0.05f, 0.001f);
    mixInto(shot, pew, 0.6f);
    // Falls beside the pew at about four fifths of its frequency, 1800 to 2200 Hz at the start and
    // 260 to 320 Hz at the end.
    Signal sine = tone(Waveform::Sine, glide(1800.0f, 260.0f, 0.16f), 0.22f);
    applyDecay(sine, 0.06f, 0.001f);
    mixInto(shot, sine, 0.5f);
  }
  finishHit(shot, 0.15f, 0.05f, 0.8f);
  return shot;
}

Signal enemyStrike(int variant) {
  // A swing through the air; the second also lands.
  Signal strike(0.5f);
  // The variant shifts the seed, so the two swings use different noise.
  Signal swish = noise(0.35f, 91u + static_cast<std::uint32_t>(variant));
  // The band climbs from 800 to about 3500 Hz in 0.08 s, then drops to 1070 Hz at 0.35 s. A swish
  // longer than about 0.46 s would push the cutoff below zero.
  filter(swish, FilterKind::BandPass,
         [](float t) { return t < 0.08f ? 800.0f + 34000.0f * t : 3500.0f - 9000.0f * (t - 0.08f); }, 2.0f);
  applyEnvelope(swish, {{0.0f, 0.0f}, {0.07f, 1.0f}, {0.3f, 0.0f}});
  normalise(swish, 1.0f);
  mixInto(strike, swish, 0.7f);
  if (variant == 2) {
    // Both landing layers start at 0.09 s, just after the swish peaks at 0.07 s.
    mixInto(strike, thud(180.0f, 70.0f, 0.25f, 0.04f), 0.9f, 0.09f);
    mixInto(strike, burst(0.1f, 95u, FilterKind::LowPass, constant(2500.0f), 0.7f, 0.02f), 0.5f, 0.09f);
  }
  saturate(strike, 1.5f);
  finishHit(strike, 0.1f, 0.05f, 0.85f);
  return strike;
}

// Variants without a case of their own get the power-down. All three share the saturation and
// finish below the switch.
Signal enemyDefeat(int variant) {
  Signal out(1.2f);
  switch (variant) {
    case 2: {
      // A crunchy pop and a quick falling warble.
      Signal warble = tone(Waveform::Square, [](float t) { return 700.0f * std::exp2(-t * 5.0f) * (1.0f + 0.1f * std::sin(60.0f * t)); },
                           0.6f);
      filter(warble, FilterKind::LowPass, 2500.0f);
      applyDecay(warble, 0.15f, 0.002f);
      mixInto(out, warble, 0.4f);
      mixInto(out, burst(0.5f, 102u, FilterKind::LowPass, glide(5000.0f, 300.0f, 0.3f), 0.9f, 0.08f), 0.8f);
      mixInto(out, thud(110.0f, 40.0f, 0.5f, 0.1f), 0.8f);
      break;
    }
    case 3: {
      // Shatter: a cluster of clashing bells over a burst.
      for (float f : {1260.0f, 1710.0f, 2330.0f, 3170.0f}) {
        Signal shard = fm(f, 1.37f, 2.0f, 0.9f, 0.05f);
        applyDecay(shard, 0.12f, 0.001f);
        mixInto(out, shard, 0.18f);
      }
      mixInto(out, burst(0.6f, 103u, FilterKind::HighPass, constant(1500.0f), 0.7f, 0.06f), 0.6f);
      mixInto(out, thud(90.0f, 40.0f, 0.4f, 0.08f), 0.6f);
      break;
    }
    default: {
      // A power-down: a falling, buzzing tone and a soft collapse.
      Signal fall = tone(Waveform::Saw, glide(620.0f, 70.0f, 0.7f), 0.9f);
      ringModulate(fall, 45.0f, 0.4f);
      filter(fall, FilterKind::LowPass, glide(3000.0f, 300.0f, 0.8f), 2.0f);
      // The envelope reaches zero at 0.9 s, exactly where the tone ends, so it stops without a
      // click.
      applyEnvelope(fall, {{0.0f, 0.0f}, {0.01f, 1.0f}, {0.6f, 0.6f}, {0.9f, 0.0f}});
      mixInto(out, fall, 0.5f);
      mixInto(out, burst(0.4f, 101u, FilterKind::LowPass, glide(2500.0f, 200.0f, 0.3f), 0.9f, 0.07f), 0.6f, 0.05f);
      mixInto(out, thud(100.0f, 45.0f, 0.5f, 0.09f), 0.7f, 0.05f);
      break;
    }
  }
  saturate(out, 1.8f);
  finishHit(out, 0.2f, 0.2f, 0.85f);
  return out;
}

}  // namespace outrider::recipes
