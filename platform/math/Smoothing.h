#pragma once
// Critically damped smoothing: moves a value towards a target without overshoot,
// reaching it in about smoothTime seconds. velocity carries over between calls.

#include <limits>

#include <glm/glm.hpp>

namespace outrider {

constexpr float kUnlimitedSpeed = std::numeric_limits<float>::infinity();

float smoothDamp(float current, float target, float& velocity, float smoothTime, float deltaTime,
                 float maxSpeed = kUnlimitedSpeed);
// Angles in degrees, along the shorter way around.
float smoothDampAngle(float current, float target, float& velocity, float smoothTime, float deltaTime,
                      float maxSpeed = kUnlimitedSpeed);
glm::vec3 smoothDamp(const glm::vec3& current, const glm::vec3& target, glm::vec3& velocity, float smoothTime,
                     float deltaTime, float maxSpeed = kUnlimitedSpeed);

}  // namespace outrider
