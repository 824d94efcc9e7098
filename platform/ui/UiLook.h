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
    return colour * tint;
  }
};

}  // namespace outrider
