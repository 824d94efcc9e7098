#pragma once
// A rigid body in the plain physics world. Its pose is the pose of its origin
// (the owning object's origin); the centre of mass is an offset from it.

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "platform/physics/PhysicsTypes.h"

class btRigidBody;
class btCompoundShape;

namespace outrider::physics {

class Shape;
class World;
struct PairFilter;

class Body {
 public:
  ~Body();
  Body(const Body&) = delete;
  Body& operator=(const Body&) = delete;

  uint32_t id() const { return id_; }
  World& world() const { return *world_; }

  glm::vec3 position() const;
  glm::quat rotation() const;
  // Teleports: the body is put there at once, velocities are kept.
  void setPosition(const glm::vec3& position);
  void setRotation(const glm::quat& rotation);
  void setPose(const glm::vec3& position, const glm::quat& rotation);
  // Moves reached in the next step: a kinematic body sweeps there with the
  // matching velocity, a dynamic one is placed there at the step's start. A
  // teleport in between does not cancel them.
  void movePosition(const glm::vec3& position);
  void moveRotation(const glm::quat& rotation);

  glm::vec3 velocity() const;
  void setVelocity(const glm::vec3& velocity);
  glm::vec3 angularVelocity() const;  // radians per second, world axes
  void setAngularVelocity(const glm::vec3& angularVelocity);
  glm::vec3 velocityAtPoint(const glm::vec3& worldPoint) const;

  float mass() const { return mass_; }
  void setMass(float mass);
  // Drag of any size, applied each step as v /= 1 + drag * dt.
  float drag() const { return drag_; }
  void setDrag(float drag) { drag_ = drag < 0.0f ? 0.0f : drag; }
  // Air resistance: a force of airDrag x speed squared against the motion (N s²/m²).
  float airDrag() const { return airDrag_; }
  void setAirDrag(float drag) { airDrag_ = drag < 0.0f ? 0.0f : drag; }
  float angularDrag() const { return angularDrag_; }
  void setAngularDrag(float drag) { angularDrag_ = drag < 0.0f ? 0.0f : drag; }
  bool useGravity() const { return useGravity_; }
  void setUseGravity(bool use) { useGravity_ = use; }
  bool kinematic() const { return kinematic_; }
  void setKinematic(bool kinematic);
  uint32_t constraints() const { return constraints_; }
  void setConstraints(uint32_t constraints);

  // Centre of mass in the body's own frame: computed from its solid shapes
  // until set, then fixed until reset.
  glm::vec3 centerOfMass() const { return centerOfMass_; }
  void setCenterOfMass(const glm::vec3& local);
  void resetCenterOfMass();
  bool automaticCenterOfMass() const { return autoCenter_; }
  glm::vec3 worldCenterOfMass() const;
  glm::vec3 inertia() const { return inertia_; }  // diagonal, body axes, constraints not applied

  void addForce(const glm::vec3& force, ForceMode mode = ForceMode::Force);
  void addTorque(const glm::vec3& torque, ForceMode mode = ForceMode::Force);
  void addForceAtPosition(const glm::vec3& force, const glm::vec3& worldPoint, ForceMode mode = ForceMode::Force);
  // Pushes the body away from `center` with a strength that falls off
  // linearly to zero at `radius` (radius 0: no fall-off); `upwardsModifier`
  // lowers the apparent centre so the push lifts.
  void addExplosionForce(float force, const glm::vec3& center, float radius, float upwardsModifier = 0.0f,
                         ForceMode mode = ForceMode::Force);

  // Whether the body takes part in the world (an inactive object's body does not).
  bool active() const { return active_; }
  void setShown(bool active);

  const std::vector<Shape*>& shapes() const { return shapes_; }

  void* user = nullptr;

 private:
  friend class World;
  friend class Shape;
  friend class Wheel;
  friend struct PairFilter;
  Body(World& world, uint32_t id, const glm::vec3& position, const glm::quat& rotation);

  void attach(Shape& shape);
  void detach(Shape& shape);
  void rebuildCompound();  // after a solid shape was added, removed, moved or changed
  void recomputeMass();
  void applyMassProps();
  void syncMembership();
  void refreshBroadphase();
  void placeCompound(const glm::vec3& origin, const glm::quat& rotation, bool teleport, bool refreshBounds = true);
  void beginStep(float dt, const glm::vec3& gravity);  // pending moves, forces, gravity
  void applyDrag(float dt);
  void applyFreezes();
  float inverseMassAlong(const glm::vec3& worldPoint, const glm::vec3& direction) const;
  void applyImpulseAt(const glm::vec3& impulse, const glm::vec3& worldPoint);
  bool dynamic() const { return active_ && !kinematic_; }
  // Centre of the sphere that stands for the body in swept tests, in world space.
  glm::vec3 sweepCentre() const;

  World* world_;
  uint32_t id_;
  bool destroyed_ = false;
  bool active_ = true;
  float mass_ = 1.0f;
  float drag_ = 0.0f;
  float airDrag_ = 0.0f;
  float angularDrag_ = 0.05f;
  bool useGravity_ = true;
  bool kinematic_ = false;
  uint32_t constraints_ = FreezeNone;
  bool autoCenter_ = true;
  glm::vec3 centerOfMass_{0.0f};
  glm::vec3 placedCenter_{0.0f};  // the offset Bullet's transform was placed with
  glm::vec3 inertia_{0.1f};
  uint32_t layerBits_ = 0;  // layers of its solid shapes
  // The swept sphere: inside the solid shapes' bounds, offset from the centre of mass.
  float sweepRadius_ = 0.0f;
  glm::vec3 sweepOffset_{0.0f};

  glm::vec3 force_{0.0f};
  glm::vec3 torque_{0.0f};
  glm::vec3 impulse_{0.0f};
  glm::vec3 angularImpulse_{0.0f};
  std::optional<glm::vec3> pendingPosition_;
  std::optional<glm::quat> pendingRotation_;

  std::vector<Shape*> shapes_;    // attached, in id order
  std::vector<Shape*> children_;  // compound children, index = child index
  std::unique_ptr<btCompoundShape> compound_;
  std::unique_ptr<btRigidBody> rigid_;
  bool inWorld_ = false;
};

}  // namespace outrider::physics
