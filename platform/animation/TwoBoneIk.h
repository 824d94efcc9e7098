#pragma once
// A two-bone reach (shoulder-elbow-hand, hip-knee-foot): turns the upper and
// middle joints so the end joint lands on a target, keeping the limb's bend on
// the side it is posed to, then turns the end joint towards a goal rotation.

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace outrider {

class Transform;

struct TwoBoneGoal {
  glm::vec3 position{0.0f};  // world
  glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};  // world, of the end joint
  float positionWeight = 0.0f;  // 0: the pose as animated, 1: on the target
  float rotationWeight = 0.0f;
  glm::vec3 bendHint{0.0f, 0.0f, 1.0f};  // world; used only when the limb is posed straight
};

// Out of reach, the limb stretches straight towards the target.
void solveTwoBone(Transform& upper, Transform& middle, Transform& end, const TwoBoneGoal& goal);

// The shortest rotation taking direction `from` to direction `to`.
glm::quat rotationBetween(const glm::vec3& from, const glm::vec3& to);

}  // namespace outrider
