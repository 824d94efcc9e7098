#pragma once
// The arena's enemy count chosen in the fight-mode menu (4, 8 or 12); it holds
// for the rest of the process, and an arena entered without a choice gets 8.
// Held in the header, so the menu that writes it needs no link to the enemies.

#include <cstdint>

namespace outrider {

class NumberOfEnemies {
 public:
  static inline std::int32_t selectedNumberOfEnemies = 8;
};

}  // namespace outrider
