/*
 * Computes an element's rectangle from its parent's. Anchors and pivot come from the fields or
 * from the preset, and place() combines them with position and size without changing the
 * component, so the result follows the parent's size whenever it is called again.
 */
#include "platform/ui/RectPlacement.h"

#include "platform/core/ComponentDefinition.h"

namespace outrider {

namespace {

const ComponentRegistration<RectPlacement> rectPlacementRegistration("RectPlacement", [](ComponentDefinition<RectPlacement>& d) {
  d.field("anchor", &RectPlacement::anchor);
  d.field("anchorMin", &RectPlacement::anchorMin);
  d.field("anchorMax", &RectPlacement::anchorMax);
  d.field("pivot", &RectPlacement::pivot);
  d.field("position", &RectPlacement::position);
  d.field("size", &RectPlacement::size);
});

// The preset's anchor point, which is also its pivot.
glm::vec2 presetPoint(Anchor anchor) {
  switch (anchor) {
    case Anchor::TopLeft: return {0.0f, 0.0f};
    case Anchor::Top: return {0.5f, 0.0f};
    case Anchor::TopRight: return {1.0f, 0.0f};
    case Anchor::Left: return {0.0f, 0.5f};
    case Anchor::Right: return {1.0f, 0.5f};
    case Anchor::BottomLeft: return {0.0f, 1.0f};
    case Anchor::Bottom: return {0.5f, 1.0f};
    case Anchor::BottomRight: return {1.0f, 1.0f};
    // Centre lands here, and so does Stretch when its pivot is asked for.
    default: return {0.5f, 0.5f};
  }
}

}  // namespace

glm::vec2 RectPlacement::effectiveAnchorMin() const {
  if (anchor == Anchor::Custom) return anchorMin;
  // Only Stretch has differing corners; the other presets use one point for both, so their size is
  // the `size` field alone.
  return anchor == Anchor::Stretch ? glm::vec2(0.0f) : presetPoint(anchor);
}

glm::vec2 RectPlacement::effectiveAnchorMax() const {
  if (anchor == Anchor::Custom) return anchorMax;
  return anchor == Anchor::Stretch ? glm::vec2(1.0f) : presetPoint(anchor);
}

glm::vec2 RectPlacement::effectivePivot() const { return anchor == Anchor::Custom ? pivot : presetPoint(anchor); }

Rect2D RectPlacement::place(const Rect2D& parent) const {
  const glm::vec2 low = parent.min() + effectiveAnchorMin() * parent.size();
  const glm::vec2 high = parent.min() + effectiveAnchorMax() * parent.size();
  // Clamped so that a margin wider than the parent gives an empty rectangle: stretching over 30
  // pixels with size -40 gives 0, not -10.
  const glm::vec2 extent = glm::max(high - low + size, glm::vec2(0.0f));
  const glm::vec2 p = effectivePivot();
  const glm::vec2 pivotAt = low + (high - low) * p + position;
  // For "bottomRight" at -32 with size 120 in a 1280x720 parent, the pivot is at (1248, 688) and
  // the corner at (1128, 568).
  const glm::vec2 corner = pivotAt - extent * p;
  return {corner.x, corner.y, extent.x, extent.y};
}

}  // namespace outrider
