#pragma once
// How a control's state shows on what it draws: a tint (pressed buttons darken)
// and greying (a button that is not interactable), passed down to its children.

#include <glm/glm.hpp>

namespace outrider {

struct UiLook {
  glm::vec4 tint{1.0f};
  bool grey = false;

  glm::vec4 apply(glm::vec4 colour) const {
    if (grey) {
      const float luminance = glm::dot(glm::vec3(colour), glm::vec3(0.299f, 0.587f, 0.114f));
      colour = glm::vec4(glm::vec3(luminance), colour.a);
    }
    // A tint may light a colour up; it stays a colour.
    return glm::clamp(colour * tint, glm::vec4(0.0f), glm::vec4(1.0f));
  }
};

// A component that decides how the control on its object looks, as a button
// does (a driving control lit while it is held, whoever holds it).
class ControlLook {
 public:
  virtual ~ControlLook() = default;
  virtual UiLook look() const = 0;
};

}  // namespace outrider
