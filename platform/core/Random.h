#pragma once
// The game's one random source; seeded so runs can be replayed.

#include <cstdint>
#include <random>

namespace outrider {

class Random {
 public:
  explicit Random(uint64_t seed = 1) : engine_(seed) {}
  void seed(uint64_t seed) { engine_.seed(seed); }
  // Integer in [low, high); low when the range is empty.
  int range(int low, int high);
  // Float in [low, high], both ends included.
  float range(float low, float high);
  // Float in [0, 1].
  float value() { return range(0.0f, 1.0f); }

 private:
  std::mt19937_64 engine_;
};

}  // namespace outrider
