// Every test program draws offscreen and plays sound to the null device, so no
// display or sound card is needed however it is started. Values already set win.

#include <cstdlib>

namespace {
const bool environmentSet = [] {
  setenv("SDL_VIDEODRIVER", "offscreen", 0);
  setenv("ALSOFT_DRIVERS", "null", 0);
  setenv("LP_NUM_THREADS", "2", 0);
  return true;
}();
}  // namespace
