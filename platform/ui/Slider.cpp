/*
 * Maps a pointer's position along the bar to a value and paints the value back as a fill. Presses
 * and drags share one path, which finds the bar's placement, converts the position to a fraction
 * and sets the value. Bindings run only from that path, so values set in code do not trigger them.
 */
#include "platform/ui/Slider.h"

#include <algorithm>
#include <cmath>

#include "platform/core/ComponentDefinition.h"
#include "platform/core/Runtime.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/UiService.h"

namespace outrider {

namespace {
const ComponentRegistration<Slider> sliderRegistration("Slider", [](ComponentDefinition<Slider>& d) {
  d.field("minValue", &Slider::minValue);
  d.field("maxValue", &Slider::maxValue);
  d.field("value", &Slider::value);
  d.field("wholeNumbers", &Slider::wholeNumbers);
  d.field("interactable", &Slider::interactable);
  d.field("backgroundColour", &Slider::backgroundColour);
  d.field("fillColour", &Slider::fillColour);
  d.field("handleColour", &Slider::handleColour);
  d.field("handleSize", &Slider::handleSize);
  d.field("cornerRadius", &Slider::cornerRadius);
  d.field("onValueChanged", &Slider::onValueChanged);
  d.operation("SetValue", &Slider::SetValue);
});
}  // namespace

float Slider::clamped(float v) const {
  // The ends are sorted because std::clamp needs low <= high, and minValue may be the larger. NaN
  // and infinities become the low end.
  const float low = std::min(minValue, maxValue), high = std::max(minValue, maxValue);
  v = std::clamp(std::isfinite(v) ? v : low, low, high);
  return wholeNumbers ? std::round(v) : v;
}

void Slider::setValue(float newValue) { value = clamped(newValue); }

float Slider::fraction() const {
  // An empty range would divide by zero.
  if (maxValue == minValue) return 0.0f;
  // A reversed range works too: from 10 to 0, a value of 2 gives (2 - 10) / (0 - 10) = 0.8.
  return std::clamp((clamped(value) - minValue) / (maxValue - minValue), 0.0f, 1.0f);
}

void Slider::follow(const PointerEvent& event) {
  if (!interactable) return;
  const auto placed = runtime().service<UiService>().placementOf(object());
  // The width is the divisor below, so an empty bar is ignored along with world canvases.
  if (!placed || placed->canvas->mode != CanvasMode::Screen || placed->rect.width <= 0.0f) return;
  const auto local = placed->toLocal(event.position);
  if (!local) return;
  const float t = std::clamp((local->x - placed->rect.x) / placed->rect.width, 0.0f, 1.0f);
  const float before = value;
  setValue(minValue + (maxValue - minValue) * t);
  // Compared after clamping and rounding: over 0 to 10 in whole numbers, fractions 0.26 and 0.31
  // both give 3, so dragging between them runs nothing.
  if (value == before) return;
  // Copied, since a binding may change the list while it is being run.
  const std::vector<OperationBinding> bindings = onValueChanged;
  for (const auto& binding : bindings) binding.run(runtime(), CallArgument(value));
}

void Slider::onPointerDown(const PointerEvent& event) { follow(event); }

void Slider::onPointerDrag(const PointerEvent& event) { follow(event); }

void Slider::paint(Batch2D& batch, const Rect2D& rect, const UiLook& look) const {
  batch.rect(rect, look.apply(backgroundColour), cornerRadius);
  Rect2D filled = rect;
  filled.width *= fraction();
  // A narrow fill gets a smaller radius, so 8 units wide rounds by 4 and not 6.
  if (filled.width > 0.0f) batch.rect(filled, look.apply(fillColour), std::min(cornerRadius, filled.width * 0.5f));
  // The handle is centred on the end of the fill, so at either extreme half of it extends past the
  // bar.
  if (handleSize > 0.0f)
    batch.circle({rect.x + filled.width, rect.y + rect.height * 0.5f}, handleSize * 0.5f, look.apply(handleColour));
}

}  // namespace outrider
