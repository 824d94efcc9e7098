#pragma once
// Position, rotation and scale of a scene object relative to its parent.
// World axes: +y up, +z forward, +x right.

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
  void setLocalPosition(const glm::vec3& position) { localPosition_ = position; }
  void setLocalRotation(const glm::quat& rotation) { localRotation_ = glm::normalize(rotation); }
  void setLocalScale(const glm::vec3& scale) { localScale_ = scale; }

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

 private:
  SceneObject& owner_;
  glm::vec3 localPosition_{0.0f};
  glm::quat localRotation_{1.0f, 0.0f, 0.0f, 0.0f};
  glm::vec3 localScale_{1.0f};
};

}  // namespace outrider
