#pragma once
// Position, rotation and scale of a scene object relative to its parent.
// World axes: +y up, +z forward, +x right.
//
// World values are kept until something changes them: a local change or a new
// parent marks this transform and everything below it stale, and the next world
// read works them out again from the parent's (each the same arithmetic as
// walking the whole chain, so the values are bit for bit those of no keeping).

#include <cstdint>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace outrider {

class SceneObject;

class Transform {
 public:
  explicit Transform(SceneObject& owner) : owner_(owner) {}

  SceneObject& object() const { return owner_; }
  Transform* parent() const;

  const glm::vec3& localPosition() const { return localPosition_; }
  const glm::quat& localRotation() const { return localRotation_; }
  const glm::vec3& localScale() const { return localScale_; }
  void setLocalPosition(const glm::vec3& position) {
    localPosition_ = position;
    changedHere();
  }
  void setLocalRotation(const glm::quat& rotation) {
    localRotation_ = glm::normalize(rotation);
    changedHere();
  }
  void setLocalScale(const glm::vec3& scale) {
    localScale_ = scale;
    changedHere();
  }

  glm::vec3 position() const;
  glm::quat rotation() const;
  void setPosition(const glm::vec3& position);
  void setRotation(const glm::quat& rotation);
  void setPositionAndRotation(const glm::vec3& position, const glm::quat& rotation);

  // Euler angles in degrees, each in [0, 360).
  glm::vec3 angles() const;
  glm::vec3 localAngles() const;
  void setAngles(const glm::vec3& degrees);
  void setLocalAngles(const glm::vec3& degrees);

  glm::vec3 forward() const { return rotation() * glm::vec3(0, 0, 1); }
  glm::vec3 right() const { return rotation() * glm::vec3(1, 0, 0); }
  glm::vec3 up() const { return rotation() * glm::vec3(0, 1, 0); }

  glm::mat4 localMatrix() const;
  glm::mat4 worldMatrix() const;
  glm::vec3 worldScale() const;

  glm::vec3 pointToWorld(const glm::vec3& local) const;
  glm::vec3 pointToLocal(const glm::vec3& world) const;
  glm::vec3 directionToWorld(const glm::vec3& local) const;
  glm::vec3 directionToLocal(const glm::vec3& world) const;

  void translate(const glm::vec3& worldOffset) { setPosition(position() + worldOffset); }
  // Turns by Euler degrees about the object's own axes.
  void rotateLocal(const glm::vec3& degrees);
  void lookAt(const glm::vec3& target, const glm::vec3& up = {0, 1, 0});

  // How many times the world pose (position, rotation, scale, matrix) has
  // changed. A count saved now and equal later means none of it has since: the
  // physics sync passes over shapes that stood still.
  uint32_t worldChanges() const {
    refresh();
    return worldChanges_;
  }
  // When the local pose or the parent last changed, on one clock for all
  // transforms (later is larger): a shape on a body keeps its pose on it while
  // nothing between the two has a later change than when it was posed.
  uint64_t localChangedAt() const { return localChangedAt_; }

 private:
  friend class SceneObject;

  // The local pose or the parent changed: a new mark on the clock, and world values stale.
  void changedHere();
  // This transform and everything below it are stale. Stops at a stale one:
  // below a stale transform everything is stale already.
  void markMoved() const;
  void refresh() const;
  void recompute() const;
  const glm::mat4& matrixToLocal() const;

  SceneObject& owner_;
  glm::vec3 localPosition_{0.0f};
  glm::quat localRotation_{1.0f, 0.0f, 0.0f, 0.0f};
  glm::vec3 localScale_{1.0f};
  uint64_t localChangedAt_ = 0;

  // Kept world values; `seenParent_` is the parent they were worked out under.
  mutable bool stale_ = true;
  mutable bool inverseStale_ = true;
  mutable uint32_t worldChanges_ = 0;
  mutable const SceneObject* seenParent_ = nullptr;
  mutable glm::mat4 worldMatrix_{1.0f};
  mutable glm::mat4 inverseMatrix_{1.0f};
  mutable glm::vec3 position_{0.0f};
  mutable glm::quat rotation_{1.0f, 0.0f, 0.0f, 0.0f};
  mutable glm::vec3 scale_{1.0f};
};

}  // namespace outrider
