#pragma once
// A wheel of the rigid body above it: a suspension cast down the object's own
// -y axis from its centre point, wheel spin driven by motor and brake torque,
// grip from a forward and a sideways friction curve. The object's +z is the
// rolling direction (before steering), +x the axle. Settings are read every
// physics step; readings are those of the last step.

#include <optional>

#include <glm/glm.hpp>

#include "platform/core/Component.h"
#include "platform/physics/PhysicsTypes.h"

namespace outrider {

namespace physics {
class Wheel;
}
class Collider;
class RigidBody;

struct WheelGroundHit {
  glm::vec3 point{0.0f};
  glm::vec3 normal{0.0f, 1.0f, 0.0f};
  glm::vec3 forwardDir{0.0f, 0.0f, 1.0f};
  glm::vec3 sidewaysDir{1.0f, 0.0f, 0.0f};
  float force = 0.0f;         // the suspension's push: the tyre's load, newtons
  float forwardSlip = 0.0f;   // (wheel surface speed - ground speed) / ground speed
  float sidewaysSlip = 0.0f;  // sideways speed / forward speed (tangent of the slip angle)
  Collider* collider = nullptr;
};

class WheelCollider : public Component {
 public:
  glm::vec3 centre{0.0f};           // top of the suspension (fully compressed centre), object frame
  float radius = 0.5f;              // m
  float mass = 20.0f;               // kg; the spin's inertia is that of a disc
  float suspensionDistance = 0.3f;  // m of travel
  WheelSpring suspensionSpring;
  GripCurve forwardFriction{0.4f, 1.0f, 0.8f, 0.5f, 1.0f};
  GripCurve sidewaysFriction{0.2f, 1.0f, 0.5f, 0.75f, 1.0f};
  float motorTorque = 0.0f;  // N m, positive drives forward
  float brakeTorque = 0.0f;  // N m
  float steerAngle = 0.0f;   // degrees about the object's up axis, positive turns right

  RigidBody* attachedRigidBody() const;
  float rpm() const;
  // Stills the wheel's spin (a vehicle put down somewhere at rest).
  void stopSpinning();
  bool isGrounded() const;
  std::optional<WheelGroundHit> groundHit() const;
  // Where the wheel's centre is now (world), with the suspension as last measured.
  glm::vec3 wheelCentre() const;

  void onCreate() override;
  void onDestroy() override;

 private:
  friend class PhysicsWorld;
  physics::Wheel* wheel_ = nullptr;
};

}  // namespace outrider
