#include "combat/RandomInSphere.h"

namespace outrider {

glm::vec3 randomPointInSphere(Random& random, float radius) {
  // Rejection keeps the points even over the ball; it ends within a few draws.
  for (;;) {
    glm::vec3 p(random.range(-1.0f, 1.0f), random.range(-1.0f, 1.0f), random.range(-1.0f, 1.0f));
    if (glm::dot(p, p) <= 1.0f) return p * radius;
  }
}

}  // namespace outrider
