/*
 * Solves a two-bone limb in world space as a triangle with known sides. The bone lengths and the
 * distance to the target fix where the middle joint must lie; the upper joint is turned to bring
 * it there, then the middle joint is turned to point the end at the target. The end joint's own
 * rotation is blended last, because turning its parents changes it. The two weights act
 * separately, and zero skips that half.
 */
#include "platform/animation/TwoBoneIk.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/constants.hpp>

#include "platform/core/Transform.h"

namespace outrider {

namespace {
constexpr float kTiny = 1e-5f;

glm::vec3 anyPerpendicular(const glm::vec3& v) {
  // Picks an axis that is not close to v, as the cross product of near-parallel vectors has almost
  // no length to normalise. Expects v to be unit length.
  glm::vec3 axis = std::abs(v.x) < 0.9f ? glm::vec3(1, 0, 0) : glm::vec3(0, 1, 0);
  return glm::normalize(glm::cross(v, axis));
}

// The part of v across `direction` (unit), normalised; zero when v lies along it.
glm::vec3 across(const glm::vec3& v, const glm::vec3& direction) {
  glm::vec3 off = v - direction * glm::dot(v, direction);
  float length = glm::length(off);
  return length > kTiny ? off / length : glm::vec3(0.0f);
}
}  // namespace

glm::quat rotationBetween(const glm::vec3& from, const glm::vec3& to) {
  glm::vec3 a = glm::normalize(from);
  glm::vec3 b = glm::normalize(to);
  float cosine = glm::dot(a, b);
  if (cosine > 1.0f - 1e-6f) return glm::quat(1, 0, 0, 0);
  // Opposite directions have a zero cross product and s near zero, so a half turn about any
  // perpendicular axis is used instead.
  if (cosine < -1.0f + 1e-6f) return glm::angleAxis(glm::pi<float>(), anyPerpendicular(a));
  glm::vec3 axis = glm::cross(a, b);
  // s is twice the cosine of half the angle, which gives the quaternion without trigonometry. For
  // a right angle, s = 1.414, w = 0.707 and the axis is scaled to 0.707.
  float s = std::sqrt((1.0f + cosine) * 2.0f);
  return glm::normalize(glm::quat(s * 0.5f, axis.x / s, axis.y / s, axis.z / s));
}

void solveTwoBone(Transform& upper, Transform& middle, Transform& end, const TwoBoneGoal& goal) {
  float positionWeight = std::clamp(goal.positionWeight, 0.0f, 1.0f);
  float rotationWeight = std::clamp(goal.rotationWeight, 0.0f, 1.0f);
  if (positionWeight > 0.0f) {
    const glm::vec3 a = upper.position();
    const glm::vec3 b = middle.position();
    const glm::vec3 c = end.position();
    // The weight moves the target itself, so a partial weight still solves an exact reach to a
    // point between pose and goal.
    const glm::vec3 target = c + (goal.position - c) * positionWeight;
    const float upperLength = glm::length(b - a);
    const float lowerLength = glm::length(c - b);
    const glm::vec3 reach = target - a;
    float distance = glm::length(reach);
    if (upperLength > kTiny && lowerLength > kTiny && distance > kTiny) {
      const glm::vec3 direction = reach / distance;
      // Keep the bend on the side the animation put it; a straight limb uses the hint.
      glm::vec3 bend = glm::length(glm::cross(glm::normalize(b - a), glm::normalize(c - a))) > 1e-3f
                           ? across(b - a, direction)
                           : across(goal.bendHint, direction);
      // across returns a unit vector or zero, so this catches only the zero case.
      if (glm::length(bend) < 0.5f) bend = anyPerpendicular(direction);
      // A triangle with these sides exists only within this range: bones of 3 and 2 can span about
      // 1 to 5.
      distance = std::clamp(distance, std::abs(upperLength - lowerLength) + kTiny, upperLength + lowerLength - kTiny);
      // Law of cosines for the angle at the upper joint. With bones 3 and 4 and distance 5, cosine
      // is 0.6 and sine 0.8, so the elbow lies 1.8 along the reach and 2.4 to the side.
      float cosine = (upperLength * upperLength + distance * distance - lowerLength * lowerLength) /
                     (2.0f * upperLength * distance);
      cosine = std::clamp(cosine, -1.0f, 1.0f);
      const float sine = std::sqrt(1.0f - cosine * cosine);
      const glm::vec3 elbow = a + direction * (upperLength * cosine) + bend * (upperLength * sine);
      upper.setRotation(rotationBetween(b - a, elbow - a) * upper.rotation());
      // Read again because turning the upper joint has moved the middle and end joints.
      const glm::vec3 bendPoint = middle.position();
      middle.setRotation(rotationBetween(end.position() - bendPoint, target - bendPoint) * middle.rotation());
    }
  }
  if (rotationWeight > 0.0f) {
    glm::quat current = end.rotation();
    glm::quat wanted = goal.rotation;
    if (glm::dot(current, wanted) < 0.0f) wanted = -wanted;
    end.setRotation(glm::normalize(glm::slerp(current, wanted, rotationWeight)));
  }
}

}  // namespace outrider
