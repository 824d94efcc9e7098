/*
 * Interpolation, stepping and angle arithmetic, with rotations as GLM quaternions built from
 * degrees. repeat is the base of the periodic helpers: deltaAngle, pingPong and the wrapping in
 * eulerAngles go through it, while clampf bounds the blend factors of the lerp family. The
 * functions hold no state, and equal ends or a zero length are answered before they could cause a
 * division by zero.
 */
#include "platform/math/Math.h"

#include <algorithm>
#include <cmath>
#include <glm/gtx/euler_angles.hpp>

namespace outrider {

float clampf(float value, float low, float high) { return std::min(std::max(value, low), high); }

float lerp(float a, float b, float t) { return a + (b - a) * clampf(t, 0.0f, 1.0f); }

float inverseLerp(float a, float b, float value) {
  return a == b ? 0.0f : clampf((value - a) / (b - a), 0.0f, 1.0f);
}

float moveTowards(float a, float b, float step) {
  if (std::fabs(b - a) <= step) return b;
  return a + (b > a ? step : -step);
}

float repeat(float t, float length) {
  if (length == 0.0f) return 0.0f;
  // floor, unlike fmod, wraps negatives upwards: -30 with length 360 gives -30 + 360 = 330.
  float wrapped = t - std::floor(t / length) * length;
  return wrapped >= length ? 0.0f : wrapped;  // guards against rounding up to length
}

float pingPong(float t, float length) {
  float folded = repeat(t, length * 2.0f);
  // With length 2, t = 3 stays 3 after folding and gives 2 - |3 - 2| = 1, on the way back down.
  return length - std::fabs(folded - length);
}

float deltaAngle(float a, float b) {
  float delta = repeat(b - a, 360.0f);
  // From 350 to 10 the wrapped difference is 20; from 10 to 350 it is 340, which becomes -20.
  return delta > 180.0f ? delta - 360.0f : delta;
}

float lerpAngle(float a, float b, float t) { return a + deltaAngle(a, b) * clampf(t, 0.0f, 1.0f); }

glm::vec3 lerp(const glm::vec3& a, const glm::vec3& b, float t) { return a + (b - a) * clampf(t, 0.0f, 1.0f); }

glm::vec3 moveTowards(const glm::vec3& a, const glm::vec3& b, float step) {
  glm::vec3 delta = b - a;
  float distance = glm::length(delta);
  if (distance <= step || distance == 0.0f) return b;
  return a + delta / distance * step;
}

glm::quat euler(float x, float y, float z) {
  return glm::quat_cast(glm::eulerAngleYXZ(glm::radians(y), glm::radians(x), glm::radians(z)));
}

glm::quat euler(const glm::vec3& degrees) { return euler(degrees.x, degrees.y, degrees.z); }

glm::vec3 eulerAngles(const glm::quat& rotation) {
  float y = 0, x = 0, z = 0;
  glm::extractEulerAngleYXZ(glm::mat4_cast(glm::normalize(rotation)), y, x, z);
  auto wrap = [](float radians) {
    float degrees = repeat(glm::degrees(radians), 360.0f);
    // An angle a hair below zero wraps to almost 360, so it is read as 0 instead.
    return std::fabs(degrees - 360.0f) < 1e-4f ? 0.0f : degrees;
  };
  return {wrap(x), wrap(y), wrap(z)};
}

glm::quat lookRotation(const glm::vec3& forward, const glm::vec3& up) {
  float length = glm::length(forward);
  if (length < 1e-6f) return glm::quat(1, 0, 0, 0);
  glm::vec3 f = forward / length;
  glm::vec3 r = glm::cross(up, f);
  if (glm::length(r) < 1e-6f) r = glm::cross(glm::vec3(0, 0, 1), f);  // looking straight up or down
  // Reached when up and forward both lie along z, where both cross products vanish.
  if (glm::length(r) < 1e-6f) r = glm::vec3(1, 0, 0);
  r = glm::normalize(r);
  // The given up may lean towards forward, so it is rebuilt perpendicular to f and r.
  glm::vec3 u = glm::cross(f, r);
  return glm::normalize(glm::quat_cast(glm::mat3(r, u, f)));
}

float angleBetween(const glm::quat& a, const glm::quat& b) {
  // q and -q are the same rotation, so the sign is dropped. The dot product is the cosine of half
  // the angle, and rounding can lift it past 1, where acos has no value.
  float d = std::fabs(glm::dot(glm::normalize(a), glm::normalize(b)));
  return glm::degrees(2.0f * std::acos(std::min(d, 1.0f)));
}

glm::quat rotateTowards(const glm::quat& a, const glm::quat& b, float maxDegrees) {
  float angle = angleBetween(a, b);
  if (angle <= maxDegrees || angle == 0.0f) return b;
  // Rotations 90 degrees apart with a limit of 30 give a factor of 1/3.
  return glm::slerp(a, b, maxDegrees / angle);
}

}  // namespace outrider
