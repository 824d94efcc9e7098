#pragma once
// Something pointers can land on: the interface's canvases, or a full-screen
// overlay such as an advert that takes every touch while it is up. Layers are
// asked from the highest order down; the first that answers takes the pointer.
//
// A layer joins with runtime.service<InputService>().addLayer(*this). A service
// that is a layer should make the input service in its own constructor and not
// remove itself in its destructor: the runtime takes services down in the order
// they were made, so the input service is gone by then. Anything shorter-lived
// removes itself when it goes.

#include <optional>
#include <string_view>

#include <glm/glm.hpp>

#include "platform/core/PointerEvent.h"

namespace outrider {

class SceneObject;

struct PointerHit {
  SceneObject* control = nullptr;  // gets the pointer's down, up, enter and leave
  bool blocked = false;            // no control, but nothing below may have the pointer

  static PointerHit miss() { return {}; }
  static PointerHit on(SceneObject& control) { return {&control, false}; }
  static PointerHit block() { return {nullptr, true}; }
  bool taken() const { return control || blocked; }
};

class PointerLayer {
 public:
  virtual ~PointerLayer() = default;
  // Higher first. The interface is 0; overlays above it use more.
  virtual int pointerOrder() const { return 0; }
  // What is under a point of the screen (pixels, origin top-left).
  virtual PointerHit hitTest(glm::vec2 screenPixel) = 0;
  // A pointer went down where this layer blocked it, and later came up
  // (wherever it was then): an overlay's own buttons.
  virtual void onBlockedPointerDown(int /*pointerId*/, glm::vec2 /*screenPixel*/) {}
  virtual void onBlockedPointerUp(int /*pointerId*/, glm::vec2 /*screenPixel*/) {}
  // Where a timeline's "press" of `name` lands, in screen pixels.
  virtual std::optional<glm::vec2> findControl(std::string_view /*name*/) { return std::nullopt; }
};

// Components that follow a held pointer as it moves (slider handles).
class PointerDragHandler {
 public:
  virtual ~PointerDragHandler() = default;
  virtual void onPointerDrag(const PointerEvent& event) = 0;
};

}  // namespace outrider
