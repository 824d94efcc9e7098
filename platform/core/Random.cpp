#include "platform/core/Random.h"

namespace outrider {

int Random::range(int low, int high) {
  if (high <= low) return low;
  return std::uniform_int_distribution<int>(low, high - 1)(engine_);
}

float Random::range(float low, float high) {
  if (high <= low) return low;
  // Draw on a fine integer grid so both ends can come up.
  constexpr uint32_t steps = 1u << 24;
  uint32_t pick = std::uniform_int_distribution<uint32_t>(0, steps)(engine_);
  return low + (high - low) * (static_cast<float>(pick) / static_cast<float>(steps));
}

}  // namespace outrider
