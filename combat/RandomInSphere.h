#pragma once
// A random point inside a ball, for hit sparks scattered over a body.

#include <glm/glm.hpp>

#include "platform/core/Random.h"

namespace outrider {

glm::vec3 randomPointInSphere(Random& random, float radius);

}  // namespace outrider
