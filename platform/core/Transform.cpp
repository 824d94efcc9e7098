/*
 * Stores position, rotation and scale relative to the parent and works out world values only when
 * they are asked for. A local change marks the transform and its descendants stale; the world
 * getters call refresh, which recomputes through the parents where needed. World setters turn
 * their argument into local values first.
 */
#include "platform/core/Transform.h"

#include <atomic>

#include <glm/gtc/matrix_transform.hpp>

#include "platform/core/SceneObject.h"
#include "platform/math/Math.h"

namespace outrider {

Transform* Transform::parent() const {
  SceneObject* parentObject = owner_.parent();
  return parentObject ? &parentObject->transform() : nullptr;
}

namespace {
std::atomic<uint64_t> localChangeClock{0};
}

void Transform::changedHere() {
  // One counter serves all transforms, so no two changes share a stamp, and the first is 1, never
  // 0.
  localChangedAt_ = localChangeClock.fetch_add(1, std::memory_order_relaxed) + 1;
  markMoved();
}

void Transform::markMoved() const {
  // Below a stale transform everything is already stale, because recompute refreshes the parent
  // first. Several moves with no read in between therefore walk the children once and add one to
  // worldChanges_.
  if (stale_) return;
  stale_ = true;
  ++worldChanges_;
  for (SceneObject* child : owner_.children()) child->transform().markMoved();
}

void Transform::refresh() const {
  // A parent can also go away without a move: its object destroyed first.
  if (seenParent_ != owner_.parent()) markMoved();
  if (stale_) recompute();
}

void Transform::recompute() const {
  const Transform* up = parent();
  if (up) {
    // The parent's cached values are used next, so they must be current; this climbs towards the
    // root as far as needed.
    up->refresh();
    worldMatrix_ = up->worldMatrix_ * localMatrix();
    position_ = glm::vec3(up->worldMatrix_ * glm::vec4(localPosition_, 1.0f));
    // Normalized so that rounding errors do not build up down a deep tree.
    rotation_ = glm::normalize(up->rotation_ * localRotation_);
    scale_ = up->scale_ * localScale_;
  } else {
    worldMatrix_ = localMatrix();
    position_ = localPosition_;
    rotation_ = localRotation_;
    scale_ = localScale_;
  }
  seenParent_ = owner_.parent();
  stale_ = false;
  inverseStale_ = true;
}

const glm::mat4& Transform::matrixToLocal() const {
  refresh();
  if (inverseStale_) {
    inverseMatrix_ = glm::inverse(worldMatrix_);
    inverseStale_ = false;
  }
  return inverseMatrix_;
}

glm::vec3 Transform::position() const {
  refresh();
  return position_;
}

glm::quat Transform::rotation() const {
  refresh();
  return rotation_;
}

void Transform::setPosition(const glm::vec3& position) {
  const Transform* up = parent();
  // The parent's scale counts too: for an unrotated parent at x 10 with scale 2, world x 16
  // becomes local x 3.
  setLocalPosition(up ? up->pointToLocal(position) : position);
}

void Transform::setRotation(const glm::quat& rotation) {
  const Transform* up = parent();
  // World is parent times local, so the parent's turn is taken off on the left: 90 degrees under a
  // parent turned 30 about the same axis leaves 60.
  localRotation_ = glm::normalize(up ? glm::inverse(up->rotation()) * rotation : rotation);
  changedHere();
}

void Transform::setPositionAndRotation(const glm::vec3& position, const glm::quat& rotation) {
  setPosition(position);
  setRotation(rotation);
}

glm::vec3 Transform::angles() const { return outrider::eulerAngles(rotation()); }
glm::vec3 Transform::localAngles() const { return outrider::eulerAngles(localRotation_); }
void Transform::setAngles(const glm::vec3& degrees) { setRotation(euler(degrees)); }
void Transform::setLocalAngles(const glm::vec3& degrees) { setLocalRotation(euler(degrees)); }

glm::mat4 Transform::localMatrix() const {
  // Applied to a point from right to left: scale, then rotation, then translation.
  return glm::scale(glm::translate(glm::mat4(1.0f), localPosition_) * glm::mat4_cast(localRotation_),
                    localScale_);
}

glm::mat4 Transform::worldMatrix() const {
  refresh();
  return worldMatrix_;
}

glm::vec3 Transform::worldScale() const {
  refresh();
  return scale_;
}

glm::vec3 Transform::pointToWorld(const glm::vec3& local) const {
  refresh();
  return glm::vec3(worldMatrix_ * glm::vec4(local, 1.0f));
}

glm::vec3 Transform::pointToLocal(const glm::vec3& world) const {
  return glm::vec3(matrixToLocal() * glm::vec4(world, 1.0f));
}

// Uses the rotation alone, so a direction keeps its length whatever the scale.
glm::vec3 Transform::directionToWorld(const glm::vec3& local) const { return rotation() * local; }

glm::vec3 Transform::directionToLocal(const glm::vec3& world) const {
  return glm::inverse(rotation()) * world;
}

// Multiplying on the right turns about the object's own axes; on the left it would turn about the
// parent's.
void Transform::rotateLocal(const glm::vec3& degrees) { setLocalRotation(localRotation_ * euler(degrees)); }

void Transform::lookAt(const glm::vec3& target, const glm::vec3& up) {
  glm::vec3 direction = target - position();
  // A target at the object's own position gives no direction, so the rotation stays as it is.
  if (glm::length(direction) > 1e-6f) setRotation(lookRotation(direction, up));
}

}  // namespace outrider
