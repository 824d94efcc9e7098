#pragma once
// The root of a piece of interface: its children are laid out and drawn in
// child order (later ones on top) and take pointers topmost first.
//
// A screen canvas covers the screen, laid out in 1280x720 reference pixels
// scaled evenly to fit (see ScreenSpace); canvases with a higher `sortOrder`
// draw over and take pointers before lower ones. A world canvas is a flat
// rectangle of `worldSize` units centred on its object in the object's x-y
// plane, drawn from both sides and read the right way round by a camera looking
// along the object's +z; the object's scale makes units metres (0.01 makes a
// 100-unit-wide bar one metre wide). World canvases take no pointers.

#include <glm/glm.hpp>

#include "platform/core/Component.h"
#include "platform/core/FieldCodec.h"

namespace outrider {

enum class CanvasMode { Screen, World };

template <>
struct EnumNames<CanvasMode> {
  static constexpr std::pair<CanvasMode, const char*> values[] = {{CanvasMode::Screen, "screen"},
                                                                  {CanvasMode::World, "world"}};
};

class Canvas : public Component {
 public:
  CanvasMode mode = CanvasMode::Screen;
  int sortOrder = 0;
  glm::vec2 worldSize{100.0f, 100.0f};

  void onCreate() override;
};

}  // namespace outrider
