#pragma once
// One driving or shoot button in the controls layout editor: a drag moves it,
// a drag from its corner handle (the corner away from its anchor) resizes it,
// held by the editor where it would overlap another or go too small. Lifting
// the finger stores the layout.

#include <string>

#include <glm/glm.hpp>

#include "platform/core/Component.h"
#include "platform/input/PointerLayer.h"
#include "platform/render/Batch2D.h"

namespace outrider {

class ControlsLayoutEditor;

class LayoutTarget : public Component, public PointerDragHandler {
 public:
  // Reference pixels of the corner that resizes: kHandleSide, but never more
  // than kHandleShare of the button's side, so a small button still moves.
  static constexpr float kHandleSide = 56.0f;
  static constexpr float kHandleShare = 0.4f;
  static constexpr float kDrawnHandle = 40.0f;  // as the editor draws it: always inside the zone

  std::string control;  // the HUD control's type, e.g. "AccelerateButton"

  // Its rectangle on the reference screen, and moving it there.
  Rect2D rect() const;
  void placeAt(const Rect2D& rect);

  void onPointerDown(const PointerEvent& event) override;
  void onPointerDrag(const PointerEvent& event) override;
  void onPointerUp(const PointerEvent& event) override;

 private:
  ControlsLayoutEditor* editor() const;
  bool onHandle(glm::vec2 point) const;

  bool grabbed_ = false;
  bool resizing_ = false;
  glm::vec2 grabbedAt_{0.0f};
  Rect2D grabbedRect_;
};

}  // namespace outrider
