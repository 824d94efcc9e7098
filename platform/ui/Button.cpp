/*
 * Turns pointer events into clicks by tracking two sets of pointer ids: those that pressed the
 * button and those now over it. A release clicks only if its id is in both, and the look is
 * derived from the same sets. Click() can also be called directly, and it runs the scene's
 * bindings before the handlers added in code.
 */
#include "platform/ui/Button.h"

#include "platform/core/ComponentDefinition.h"
#include "platform/core/Runtime.h"

namespace outrider {

namespace {
const ComponentRegistration<Button> buttonRegistration("Button", [](ComponentDefinition<Button>& d) {
  d.field("interactable", &Button::interactable);
  d.field("onClick", &Button::onClick);
  d.field("pressedTint", &Button::pressedTint);
  d.field("disabledTint", &Button::disabledTint);
  d.operation("SetInteractable", &Button::SetInteractable);
  d.operation("Click", &Button::Click);
});
}  // namespace

void Button::Click() {
  if (!interactable) return;
  // Copies: a bound operation may load a scene or change the handlers.
  const std::vector<OperationBinding> bindings = onClick;
  Runtime& run = runtime();
  for (const auto& binding : bindings) binding.run(run);
  // Copied after the bindings ran, so a handler they added runs in this click. One added or
  // removed by another handler changes only the next click.
  const auto handlers = handlers_;
  for (const auto& [handle, handler] : handlers) handler();
}

int Button::addClickHandler(std::function<void()> handler) {
  // Handles count up from 1 and are not reused, so removing an old one twice cannot drop a newer
  // handler.
  handlers_.emplace_back(nextHandle_, std::move(handler));
  return nextHandle_++;
}

void Button::removeClickHandler(int handle) {
  std::erase_if(handlers_, [handle](const auto& entry) { return entry.first == handle; });
}

bool Button::pressed() const {
  // Both sets must hold the same id: with pointer 1 pressed but slid off and pointer 2 merely
  // hovering, the button is not pressed.
  for (int id : pressedBy_)
    if (over_.count(id)) return true;
  return false;
}

UiLook Button::look() const {
  UiLook look;
  if (!interactable) {
    look.grey = true;
    look.tint = disabledTint;
  } else if (pressed()) {
    look.tint = pressedTint;
  }
  return look;
}

void Button::onPointerDown(const PointerEvent& event) {
  // A press made while not interactable is not remembered, so enabling the button before the
  // release gives no click.
  if (interactable) pressedBy_.insert(event.pointerId);
}

void Button::onPointerUp(const PointerEvent& event) {
  // The press is used up before Click() runs, wherever the pointer came up.
  const bool wasPressed = pressedBy_.erase(event.pointerId) > 0;
  // The pointer is still over the button when up comes before its leave.
  if (wasPressed && over_.count(event.pointerId)) Click();
}

void Button::onPointerEnter(const PointerEvent& event) { over_.insert(event.pointerId); }

void Button::onPointerLeave(const PointerEvent& event) { over_.erase(event.pointerId); }

}  // namespace outrider
