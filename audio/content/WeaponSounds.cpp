// Shots, missile launches and explosions: short, punchy, and quick to
// speak, since a shot restarts its sound every quarter second.

#include <cmath>

#include "audio/content/Recipes.h"

namespace outrider::recipes {

using namespace synth;

namespace {

// A burst of noise through a band that falls from `from` to `to` Hz.
Signal noiseBurst(float seconds, std::uint32_t seed, float from, float to, float halfLife, float resonance = 1.0f) {
  Signal s = noise(seconds, seed);
  filter(s, FilterKind::BandPass, glide(from, to, seconds * 0.6f), resonance);
  applyDecay(s, halfLife, 0.001f);
  normalise(s, 1.0f);
  return s;
}

// A low drop in pitch: the weight behind a shot or a blast.
Signal thump(float from, float to, float seconds, float halfLife) {
  Signal s = tone(Waveform::Sine, glide(from, to, seconds * 0.5f), seconds);
  applyDecay(s, halfLife, 0.002f);
  return s;
}

Signal click(std::uint32_t seed) {
  Signal s = noise(0.006f, seed);
  filter(s, FilterKind::HighPass, 2500.0f);
  fadeOut(s, 0.004f);
  return s;
}

void finishShot(Signal& s, float fade, float level) {
  fadeOut(s, fade);
  normalise(s, level);
}

}  // namespace

Signal gunShot() {
  Signal shot(0.28f);
  mixInto(shot, click(5u), 0.6f);
  mixInto(shot, noiseBurst(0.25f, 6u, 4200.0f, 700.0f, 0.028f, 0.9f), 0.9f);
  mixInto(shot, thump(170.0f, 55.0f, 0.25f, 0.04f), 0.8f);
  // A short metallic ring of the barrel.
  Signal ring = fm(1350.0f, 1.41f, 1.5f, 0.2f, 0.02f);
  applyDecay(ring, 0.025f, 0.001f);
  mixInto(shot, ring, 0.15f);
  saturate(shot, 2.5f);
  reverb(shot, 0.25f, 0.5f, 0.12f);
  finishShot(shot, 0.04f, 0.9f);
  return shot;
}

Signal weapon3Shot() {
  // A heavy electric blast: a falling zap over a crack and a deep punch.
  Signal shot(0.55f);
  Signal zap = tone(Waveform::Saw, glide(1400.0f, 110.0f, 0.3f), 0.5f);
  filter(zap, FilterKind::LowPass, glide(6000.0f, 500.0f, 0.35f), 2.0f);
  ringModulate(zap, 70.0f, 0.35f);
  applyDecay(zap, 0.09f, 0.002f);
  mixInto(shot, zap, 0.5f);
  mixInto(shot, click(11u), 0.7f);
  mixInto(shot, noiseBurst(0.45f, 12u, 3000.0f, 400.0f, 0.06f, 0.8f), 0.8f);
  mixInto(shot, thump(120.0f, 38.0f, 0.5f, 0.09f), 1.0f);
  saturate(shot, 2.0f);
  reverb(shot, 0.4f, 0.5f, 0.15f);
  finishShot(shot, 0.06f, 0.9f);
  return shot;
}

Signal missileLaunch() {
  // A thunk as it leaves, then a rushing rocket that climbs and trails away.
  const float seconds = 1.0f;
  Signal launch(seconds);
  mixInto(launch, thump(110.0f, 50.0f, 0.3f, 0.05f), 0.7f);
  mixInto(launch, click(21u), 0.4f);

  Signal rush = noise(seconds, 22u);
  filter(rush, FilterKind::BandPass, [](float t) { return t < 0.25f ? 600.0f + 9600.0f * t : 3000.0f - 1500.0f * (t - 0.25f); },
         1.3f);
  applyEnvelope(rush, {{0.0f, 0.0f}, {0.04f, 1.0f}, {0.3f, 0.7f}, {seconds, 0.0f}});
  normalise(rush, 1.0f);
  mixInto(launch, rush, 0.8f);

  Signal roar = noise(seconds, 23u, NoiseColour::Brown);
  filter(roar, FilterKind::LowPass, 400.0f);
  applyEnvelope(roar, {{0.0f, 0.0f}, {0.05f, 1.0f}, {seconds, 0.0f}});
  normalise(roar, 1.0f);
  mixInto(launch, roar, 0.4f);

  saturate(launch, 1.6f);
  finishShot(launch, 0.1f, 0.85f);
  return launch;
}

Signal explosion(int variant) {
  struct Shape {
    float seconds, brightness, halfLife, boomFrom, boomTo, crackle;
    std::uint32_t seed;
  };
  // Close and sharp, big and rolling, far and deep.
  static constexpr Shape kShapes[] = {
      {1.6f, 5000.0f, 0.22f, 95.0f, 38.0f, 0.5f, 31u},
      {2.4f, 3500.0f, 0.38f, 75.0f, 30.0f, 1.0f, 32u},
      {2.0f, 2200.0f, 0.3f, 60.0f, 28.0f, 0.2f, 33u},
  };
  const Shape& shape = kShapes[(variant >= 1 && variant <= 3) ? variant - 1 : 0];
  Signal blast(shape.seconds);

  // The crack: a bright burst that dies at once.
  Signal crack = noise(0.05f, shape.seed);
  filter(crack, FilterKind::HighPass, 1200.0f);
  applyDecay(crack, 0.01f, 0.0005f);
  mixInto(blast, crack, 0.8f);

  // The body: noise whose highs close down as the fireball rolls out.
  Signal body = noise(shape.seconds, shape.seed + 10);
  Signal rumble = noise(shape.seconds, shape.seed + 20, NoiseColour::Brown);
  normalise(rumble, 1.0f);
  mixInto(body, rumble, 1.5f);
  const float bright = shape.brightness;
  filter(body, FilterKind::LowPass, glide(bright, 180.0f, shape.seconds * 0.7f), 0.8f);
  applyDecay(body, shape.halfLife, 0.004f);
  normalise(body, 1.0f);
  mixInto(blast, body, 1.0f);

  // The boom you feel.
  mixInto(blast, thump(shape.boomFrom, shape.boomTo, shape.seconds, shape.halfLife * 1.2f), 0.9f);

  // Debris: sparse clicks scattered through the tail.
  if (shape.crackle > 0.0f) {
    Signal debris(shape.seconds);
    std::uint32_t state = shape.seed * 2654435761u;
    for (int i = 0; i < 40; ++i) {
      state ^= state << 13, state ^= state >> 17, state ^= state << 5;
      const float at = 0.1f + static_cast<float>(state % 1000) / 1000.0f * (shape.seconds * 0.7f);
      Signal bit = click(state | 1u);
      mixInto(debris, bit, 0.3f * std::exp(-at * 2.0f), at);
    }
    filter(debris, FilterKind::BandPass, 2500.0f, 0.8f);
    mixInto(blast, debris, shape.crackle);
  }

  saturate(blast, 1.8f);
  reverb(blast, 0.7f, 0.6f, 0.25f);
  finishShot(blast, 0.3f, 0.92f);
  return blast;
}

}  // namespace outrider::recipes
