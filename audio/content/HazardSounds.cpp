// The hazards' own sounds: the lightning stream's crackle, a loop of sharp snaps
// at uneven times over a low electric hum.

#include "audio/content/Recipes.h"

namespace outrider::recipes {

using namespace synth;

Signal lightningCrackle() {
  constexpr float kLength = 1.6f;
  Signal loop(kLength);
  Signal hum = tone(Waveform::Saw, 100.0f, kLength);
  filter(hum, FilterKind::LowPass, 420.0f);
  mixInto(loop, hum, 0.18f);
  // Uneven spacing and loudness keep the loop from ticking like a clock.
  const float snaps[][2] = {{0.02f, 1.0f}, {0.11f, 0.5f}, {0.37f, 0.8f}, {0.43f, 0.4f}, {0.71f, 0.9f},
                            {0.94f, 0.6f}, {1.02f, 0.35f}, {1.28f, 1.0f}, {1.47f, 0.55f}};
  std::uint32_t seed = 301u;
  for (const auto& [at, gain] : snaps) {
    Signal snap = noise(0.12f, seed++);
    filter(snap, FilterKind::HighPass, 1800.0f);
    applyDecay(snap, 0.012f, 0.0005f);
    mixWrapped(loop, snap, gain, at);
  }
  saturate(loop, 2.0f);
  normalise(loop, 0.8f);
  return loop;
}

}  // namespace outrider::recipes
