#pragma once
// A bar showing a value between minValue and maxValue (the fuel gauge), which a
// pointer can also set by pressing and dragging when it is interactable. Changes
// made by a pointer run the `onValueChanged` bindings, with the new value as the
// argument when a binding has none of its own.

#include <vector>

#include <glm/glm.hpp>

#include "platform/core/Component.h"
#include "platform/input/PointerLayer.h"
#include "platform/render/Batch2D.h"
#include "platform/ui/OperationBinding.h"
#include "platform/ui/UiLook.h"

namespace outrider {

class Slider : public Component, public PointerDragHandler {
 public:
  float minValue = 0.0f;
  float maxValue = 1.0f;
  float value = 0.0f;
  bool wholeNumbers = false;
  bool interactable = true;
  glm::vec4 backgroundColour{0.1f, 0.1f, 0.12f, 0.75f};
  glm::vec4 fillColour{1.0f, 0.62f, 0.1f, 1.0f};
  glm::vec4 handleColour{1.0f};
  float handleSize = 0.0f;  // diameter of the handle; 0 draws none (a gauge)
  float cornerRadius = 6.0f;
  std::vector<OperationBinding> onValueChanged;

  // Clamped to the range (and rounded for whole numbers); no bindings run.
  void setValue(float newValue);
  void SetValue(float newValue) { setValue(newValue); }
  // The value as a fraction of the range, in [0, 1].
  float fraction() const;

  void onPointerDown(const PointerEvent& event) override;
  void onPointerDrag(const PointerEvent& event) override;

  void paint(Batch2D& batch, const Rect2D& rect, const UiLook& look) const;

 private:
  void follow(const PointerEvent& event);
  float clamped(float v) const;
};

}  // namespace outrider
