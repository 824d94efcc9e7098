#pragma once
// Scalar helpers on single-precision floats; angles in degrees.

#include <numbers>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace outrider {

// For the few shapes built in radians.
inline constexpr float kPi = std::numbers::pi_v<float>;

float clampf(float value, float low, float high);
// a + (b - a) * t with t clamped to [0, 1].
float lerp(float a, float b, float t);
// t where value sits between a and b, clamped to [0, 1]; 0 when a == b.
float inverseLerp(float a, float b, float value);
// a moved by at most step towards b, never past it.
float moveTowards(float a, float b, float step);
// Difference b - a wrapped into [-180, 180].
float deltaAngle(float a, float b);
// Like lerp, but the shorter way around the circle.
float lerpAngle(float a, float b, float t);
// Triangle wave over [0, length], period 2 * length.
float pingPong(float t, float length);
// t wrapped into [0, length).
float repeat(float t, float length);

glm::vec3 lerp(const glm::vec3& a, const glm::vec3& b, float t);
glm::vec3 moveTowards(const glm::vec3& a, const glm::vec3& b, float step);

// Rotation of z degrees about z, then x about x, then y about y.
glm::quat euler(float x, float y, float z);
glm::quat euler(const glm::vec3& degrees);
// The Euler angles of a rotation, each in [0, 360).
glm::vec3 eulerAngles(const glm::quat& rotation);
// Rotation that looks along forward with the given up (+z forward, +y up).
glm::quat lookRotation(const glm::vec3& forward, const glm::vec3& up = {0, 1, 0});
// Angle in degrees between two rotations.
float angleBetween(const glm::quat& a, const glm::quat& b);
// Rotation turned from a towards b by at most maxDegrees.
glm::quat rotateTowards(const glm::quat& a, const glm::quat& b, float maxDegrees);

}  // namespace outrider
