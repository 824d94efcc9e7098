#pragma once
// The arena's enemy count chosen in the fight-mode menu (4, 8 or 12); it holds
// for the rest of the process, and an arena entered without a choice gets 8.

#include <cstdint>

namespace outrider {

class NumberOfEnemies {
 public:
  static std::int32_t selectedNumberOfEnemies;
};

}  // namespace outrider
