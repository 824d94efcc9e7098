/*
 * Each step advances a spring whose stiffness comes from smoothTime, with decay standing in for
 * the exponential, and writes the new speed back through velocity. Callers must keep one velocity
 * per smoothed value and pass it in again on the next step. The angle form unwraps its target and
 * hands over to the scalar form; the vector form does the same steps on whole vectors.
 */
#include "platform/math/Smoothing.h"

#include <algorithm>
#include <cmath>

#include "platform/math/Math.h"

namespace outrider {

namespace {
// Cubic approximation of exp(-omega * dt) of a critically damped spring.
float decay(float omega, float deltaTime) {
  float x = omega * deltaTime;
  // For x = 1 this gives 1 / 2.715 = 0.368, close to exp(-1).
  return 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
}
}  // namespace

float smoothDamp(float current, float target, float& velocity, float smoothTime, float deltaTime, float maxSpeed) {
  smoothTime = std::max(0.0001f, smoothTime);
  if (deltaTime <= 0.0f) return current;
  float omega = 2.0f / smoothTime;
  float e = decay(omega, deltaTime);
  float maxChange = maxSpeed * smoothTime;
  // Limiting the gap limits the speed: with maxSpeed 5 and smoothTime 1, a target 10 away is
  // treated as 5 away.
  float change = clampf(current - target, -maxChange, maxChange);
  float goal = current - change;
  float temp = (velocity + omega * change) * deltaTime;
  velocity = (velocity - omega * temp) * e;
  // From rest at 0 towards 10, with smoothTime 1 and deltaTime 0.5, change and temp are both -10,
  // so the result is 10 - 20 * 0.368, about 2.63.
  float result = goal + (change + temp) * e;
  // Never step past the original target.
  if ((target - current > 0.0f) == (result > target)) {
    result = target;
    velocity = (result - target) / deltaTime;
  }
  return result;
}

float smoothDampAngle(float current, float target, float& velocity, float smoothTime, float deltaTime,
                      float maxSpeed) {
  // 350 towards 10 becomes 350 towards 370, so the result can pass 360.
  float unwrappedTarget = current + deltaAngle(current, target);
  return smoothDamp(current, unwrappedTarget, velocity, smoothTime, deltaTime, maxSpeed);
}

glm::vec3 smoothDamp(const glm::vec3& current, const glm::vec3& target, glm::vec3& velocity, float smoothTime,
                     float deltaTime, float maxSpeed) {
  smoothTime = std::max(0.0001f, smoothTime);
  if (deltaTime <= 0.0f) return current;
  float omega = 2.0f / smoothTime;
  float e = decay(omega, deltaTime);
  glm::vec3 change = current - target;
  float maxChange = maxSpeed * smoothTime;
  float length = glm::length(change);
  // Scaling the whole vector keeps its direction, which clamping each axis would bend.
  if (length > maxChange) change *= maxChange / length;
  glm::vec3 goal = current - change;
  glm::vec3 temp = (velocity + omega * change) * deltaTime;
  velocity = (velocity - omega * temp) * e;
  glm::vec3 result = goal + (change + temp) * e;
  // A positive dot product means the result lies beyond the target as seen from current.
  if (glm::dot(target - current, result - target) > 0.0f) {
    result = target;
    velocity = (result - target) / deltaTime;
  }
  return result;
}

}  // namespace outrider
