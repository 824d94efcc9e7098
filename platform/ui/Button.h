#pragma once
// A control that is clicked: a pointer goes down on it and comes up still over
// it, while it is interactable (at the press and at the release). A click runs
// the `onClick` bindings in order, then the handlers added in code. A button
// that is not interactable is greyed, with everything below it, and never
// clicks; other components on its object still get their pointer events.

#include <functional>
#include <set>
#include <vector>

#include <glm/glm.hpp>

#include "platform/core/Component.h"
#include "platform/ui/OperationBinding.h"
#include "platform/ui/UiLook.h"

namespace outrider {

class Button : public Component {
 public:
  bool interactable = true;
  std::vector<OperationBinding> onClick;
  glm::vec4 pressedTint{0.78f, 0.78f, 0.78f, 1.0f};
  glm::vec4 disabledTint{0.75f, 0.75f, 0.75f, 0.6f};  // after greying

  void SetInteractable(int value) { interactable = value != 0; }
  // Clicks now, as a pointer would (nothing when not interactable).
  void Click();

  int addClickHandler(std::function<void()> handler);
  void removeClickHandler(int handle);

  // Held down by a pointer that is still over it.
  bool pressed() const;
  UiLook look() const;

  void onPointerDown(const PointerEvent& event) override;
  void onPointerUp(const PointerEvent& event) override;
  void onPointerEnter(const PointerEvent& event) override;
  void onPointerLeave(const PointerEvent& event) override;

 private:
  std::set<int> pressedBy_;  // pointers that went down on it while it was interactable
  std::set<int> over_;
  std::vector<std::pair<int, std::function<void()>>> handlers_;
  int nextHandle_ = 1;
};

}  // namespace outrider
