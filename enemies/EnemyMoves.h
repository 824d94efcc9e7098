#pragma once
// Small pieces of movement the enemies and their spawners share.

#include <glm/glm.hpp>

namespace outrider {

class CapsuleCollider;
class Random;
class Transform;

// A horizontal offset at `radius` in a uniformly drawn direction.
glm::vec3 GetRandomPointAroundObject(Random& random, float radius);

// Turns about the vertical axis only, by `fraction` of the way to facing `target`.
void turnTowardsFlat(Transform& transform, const glm::vec3& target, float fraction);

// A floating canvas turns its back to the camera, parallel to the view, whatever
// the camera's position, so its text reads straight on.
void faceAlongView(Transform& canvas, const Transform& camera);

// A defeated or idle body falls over: its capsule lies along local z.
void layCapsuleDown(CapsuleCollider* capsule, const glm::vec3& centre);

}  // namespace outrider
