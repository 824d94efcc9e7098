// The player's controls layout as the store holds it (hand-edited or from
// another build): read it, and drag every control of a layout that is used
// somewhere; a drag must never leave it where the layout forbids.

#include <cstdlib>
#include <string_view>

#include "frontend/ControlsLayout.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace outrider;
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  std::string problem;
  const auto layout = ControlsLayout::read(text, problem);
  if (!layout) return 0;
  float shift = static_cast<float>(size % 997) - 498.0f;
  for (std::string_view control : ControlsLayout::kControls) {
    Rect2D wanted = *layout->find(control);
    wanted.x += shift;
    wanted.y -= shift * 0.5f;
    wanted.width += shift * 0.25f;
    if (!layout->allows(control, layout->held(control, wanted))) std::abort();
    shift = -shift;
  }
  return 0;
}
