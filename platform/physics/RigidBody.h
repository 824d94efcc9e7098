#pragma once
// Makes its object move under physics: gravity, forces, collisions. The
// colliders on the object and its children (down to the next rigid body) are
// its shape. The fields are read every physics step, so setting one (say the
// drag) takes effect at the next step; the operations act at once.

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/core/Component.h"
#include "platform/physics/PhysicsTypes.h"

namespace outrider {

namespace physics {
class Body;
}

// Which motions are locked: positions along world axes, rotations about the
// body's own axes.
struct RigidBodyFreeze {
  bool positionX = false, positionY = false, positionZ = false;
  bool rotationX = false, rotationY = false, rotationZ = false;
  uint32_t flags() const;
  static RigidBodyFreeze fromFlags(uint32_t flags);
  static void describe(StructDefinition<RigidBodyFreeze>& d);
};

class RigidBody : public Component {
 public:
  float mass = 1.0f;  // kg
  float drag = 0.0f;  // any size: velocity /= 1 + drag * step each step
  float airDrag = 0.0f;  // N per (m/s)²: a force growing with the square of the speed
  float angularDrag = 0.05f;
  bool useGravity = true;
  bool isKinematic = false;  // moved by its transform (or movePosition), not by forces
  RigidBodyFreeze freeze;
  bool automaticCentreOfMass = true;
  glm::vec3 centreOfMass{0.0f};  // in the object's own frame, when not automatic

  void setConstraints(uint32_t flags) { freeze = RigidBodyFreeze::fromFlags(flags); }
  uint32_t constraints() const { return freeze.flags(); }
  void setCentreOfMass(const glm::vec3& local);
  void resetCentreOfMass();
  glm::vec3 worldCentreOfMass();

  glm::vec3 velocity();
  void setVelocity(const glm::vec3& velocity);
  glm::vec3 angularVelocity();  // radians per second, world axes
  void setAngularVelocity(const glm::vec3& angularVelocity);
  glm::vec3 velocityAtPoint(const glm::vec3& worldPoint);

  // The body's pose; setting it is a teleport of body and object, velocities kept.
  glm::vec3 position();
  glm::quat rotation();
  void setPosition(const glm::vec3& position);
  void setRotation(const glm::quat& rotation);
  // Reached during the next step (a kinematic body sweeps there and pushes).
  void movePosition(const glm::vec3& position);
  void moveRotation(const glm::quat& rotation);

  void addForce(const glm::vec3& force, ForceMode mode = ForceMode::Force);
  void addRelativeForce(const glm::vec3& localForce, ForceMode mode = ForceMode::Force);
  void addTorque(const glm::vec3& torque, ForceMode mode = ForceMode::Force);
  void addForceAtPosition(const glm::vec3& force, const glm::vec3& worldPoint, ForceMode mode = ForceMode::Force);
  // Pushes away from `centre`, full strength there, falling linearly to nothing at
  // `radius` (0: no fall-off); `upwardsModifier` lowers the centre so the push lifts.
  void addExplosionForce(float force, const glm::vec3& centre, float radius, float upwardsModifier = 0.0f,
                         ForceMode mode = ForceMode::Force);

  void onCreate() override;
  void onDestroy() override;

  // The simulated body (made on first use).
  physics::Body& sim();
  // Writes the fields to the simulated body.
  void pushSettings();

 private:
  friend class PhysicsWorld;
  physics::Body* body_ = nullptr;
};

}  // namespace outrider
