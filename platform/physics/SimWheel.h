#pragma once
// A wheel on a body: a suspension cast along the wheel's down axis with spring
// and damper, wheel spin from motor and brake torque, and tyre forces from two
// friction curves. The wheel's frame is its mount in the body: +y up the
// suspension, +z rolling forward, +x along the axle.

#include <cstdint>
#include <optional>
#include <vector>

#include "platform/physics/PhysicsTypes.h"

namespace outrider::physics {

class Body;
class Shape;
class World;

struct WheelSettings {
  float radius = 0.5f;              // metres
  float mass = 20.0f;               // kg; spin inertia 0.5 m r^2
  float suspensionDistance = 0.3f;  // travel, metres
  float spring = 35000.0f;          // N/m
  float damper = 4500.0f;           // N s/m
  float targetPosition = 0.5f;      // rest point along the travel: 0 fully extended, 1 fully compressed
  GripCurve forwardFriction{0.4f, 1.0f, 0.8f, 0.5f, 1.0f};
  GripCurve sidewaysFriction{0.2f, 1.0f, 0.5f, 0.75f, 1.0f};
  float motorTorque = 0.0f;  // N m, positive drives forward
  float brakeTorque = 0.0f;  // N m, never negative in effect
  float steerAngle = 0.0f;   // degrees about the wheel's up axis
};

struct WheelHit {
  glm::vec3 point{0.0f};
  glm::vec3 normal{0.0f, 1.0f, 0.0f};
  glm::vec3 forwardDir{0.0f, 0.0f, 1.0f};
  glm::vec3 sidewaysDir{1.0f, 0.0f, 0.0f};
  float force = 0.0f;         // suspension force, the tyre's load
  float forwardSlip = 0.0f;   // (surface speed - ground speed) / max(|ground speed|, small)
  float sidewaysSlip = 0.0f;  // sideways speed / max(|forward speed|, small)
  Shape* collider = nullptr;
};

// Working space of the suspension solve, kept by the world so a step does not
// allocate it anew for every body.
struct SuspensionScratch {
  std::vector<float> a, rhs, load, resistance, reducedA, reducedRhs, x;
  std::vector<glm::vec3> arm;
  std::vector<bool> pushing;
  std::vector<size_t> idx;
};

class Wheel {
 public:
  uint32_t id() const { return id_; }
  Body& body() const { return *body_; }

  WheelSettings settings;
  bool enabled = true;
  int layer = 0;  // decides, with the layer matrix, what the suspension touches

  // Mount of the wheel's top (fully compressed centre) in the body's origin frame.
  void setMount(const glm::vec3& position, const glm::quat& rotation);
  const glm::vec3& mountPosition() const { return mountPosition_; }
  const glm::quat& mountRotation() const { return mountRotation_; }

  float angularVelocity() const { return omega_; }  // rad/s, positive rolling forward
  void stopSpinning() { omega_ = 0.0f; }
  float rpm() const;
  bool isGrounded() const { return hit_.has_value(); }
  const std::optional<WheelHit>& groundHit() const { return hit_; }
  float compression() const { return compression_; }  // metres from full extension
  // The wheel's centre in world space as of the last step.
  glm::vec3 center() const { return center_; }

  void* user = nullptr;

 private:
  friend class World;
  Wheel(World& world, uint32_t id, Body& body) : world_(&world), id_(id), body_(&body) {}

  // Casts the suspension; returns whether the wheel touches.
  bool cast();
  // The suspension forces of one body's touching wheels, solved together;
  // applied to the body or only recorded as the tyres' loads.
  static void solveSuspension(const std::vector<Wheel*>& touching, float dt, bool apply, SuspensionScratch& scratch);
  // Spin and tyre forces over one step, applied to the body at once.
  void applyTyre(float dt);
  void spinFree(float dt);
  float inertia() const;

  World* world_;
  uint32_t id_;
  Body* body_;
  bool destroyed_ = false;
  glm::vec3 mountPosition_{0.0f};
  glm::quat mountRotation_{1.0f, 0.0f, 0.0f, 0.0f};
  float omega_ = 0.0f;
  float compression_ = 0.0f;
  glm::vec3 center_{0.0f};
  std::optional<WheelHit> hit_;

  // Scratch of the current step between cast() and simulate().
  struct Cast {
    glm::vec3 top, up, forward, point, normal;
    float distance;
    Shape* shape;
    Body* groundBody;
    float load;
  } cast_{};
};

}  // namespace outrider::physics
