/*
 * Turns a finger's press, drag and lift on one control into a rectangle it proposes to the layout
 * editor. The press freezes the finger's position and the control's rectangle and settles whether
 * the drag moves or resizes. Later drag events measure from that frozen start, so rounding does
 * not build up. The editor above receives the wish and, at the lift, is asked to keep the result;
 * without an editor a drag changes nothing.
 */
#include "frontend/LayoutTarget.h"

#include <algorithm>

#include "frontend/ControlsLayout.h"
#include "frontend/ControlsLayoutEditor.h"
#include "platform/core/ComponentDefinition.h"
#include "platform/core/SceneObject.h"
#include "platform/ui/RectPlacement.h"

namespace outrider {

namespace {
const ComponentRegistration<LayoutTarget> layoutTargetRegistration("LayoutTarget", [](ComponentDefinition<LayoutTarget>& d) {
  d.field("control", &LayoutTarget::control);
});
}  // namespace

Rect2D LayoutTarget::rect() const {
  const RectPlacement* placement = object().find<RectPlacement>();
  return placement ? ControlsLayout::referenceRect(*placement) : Rect2D{};
}

void LayoutTarget::placeAt(const Rect2D& rect) {
  if (RectPlacement* placement = object().find<RectPlacement>()) ControlsLayout::placeAt(*placement, rect);
}

ControlsLayoutEditor* LayoutTarget::editor() const { return object().findAbove<ControlsLayoutEditor>(); }

// The handle is the corner away from the anchor: that corner is free to move
// while the anchored one stays put.
bool LayoutTarget::onHandle(glm::vec2 point) const {
  const RectPlacement* placement = object().find<RectPlacement>();
  if (!placement) return false;
  const Rect2D r = rect();
  const glm::vec2 pivot = placement->effectivePivot();
  const glm::vec2 corner(pivot.x >= 0.5f ? r.x : r.x + r.width, pivot.y >= 0.5f ? r.y : r.y + r.height);
  // Reach of the zone from the corner along both axes: a shorter side of 120 gives 48, one of 200
  // gives 80 and is cut to 56, one of 80 gives 32 and is raised to 40.
  const float side = std::clamp(kHandleShare * std::min(r.width, r.height), kDrawnHandle, kHandleSide);
  const glm::vec2 off = glm::abs(point - corner);
  return off.x < side && off.y < side;
}

void LayoutTarget::onPointerDown(const PointerEvent& event) {
  grabbed_ = true;
  // Settled once, at the press: a resize goes on even when the finger leaves the handle.
  resizing_ = onHandle(event.position);
  grabbedAt_ = event.position;
  grabbedRect_ = rect();
}

void LayoutTarget::onPointerDrag(const PointerEvent& event) {
  ControlsLayoutEditor* owner = editor();
  if (!grabbed_ || !owner) return;
  const glm::vec2 moved = glm::round(event.position - grabbedAt_);
  Rect2D wanted = grabbedRect_;
  if (!resizing_) {
    wanted.x += moved.x;
    wanted.y += moved.y;
  } else {
    const glm::vec2 pivot = object().find<RectPlacement>()->effectivePivot();
    // The free corner follows the finger, the anchored corner stays.
    const glm::vec2 grow(pivot.x >= 0.5f ? -moved.x : moved.x, pivot.y >= 0.5f ? -moved.y : moved.y);
    const glm::vec2 size = glm::clamp(grabbedRect_.size() + grow, glm::vec2(ControlsLayout::kMinSide),
                                      glm::vec2(ControlsLayout::kMaxSide));
    wanted.width = size.x;
    wanted.height = size.y;
    // Uses the clamped size, so the far edge holds even at a limit: x 100, width 200, dragged 30
    // left gives width 230 and x 70, and the right edge stays at 300.
    if (pivot.x >= 0.5f) wanted.x = grabbedRect_.x + grabbedRect_.width - size.x;
    if (pivot.y >= 0.5f) wanted.y = grabbedRect_.y + grabbedRect_.height - size.y;
  }
  owner->hold(*this, wanted);
}

void LayoutTarget::onPointerUp(const PointerEvent& /*event*/) {
  if (!grabbed_) return;
  grabbed_ = false;
  if (ControlsLayoutEditor* owner = editor()) owner->Keep();
}

}  // namespace outrider
