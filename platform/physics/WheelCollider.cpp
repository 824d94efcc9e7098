/*
 * Exposes a wheel's settings to the component system and answers questions about its motion by
 * asking a simulated wheel. The component holds the settings and a pointer, wheel_, which starts
 * null. Creation attaches the component to PhysicsWorld and destruction detaches it; the readings
 * in between go through wheel_ and have an answer for when it is null.
 */
#include "platform/physics/WheelCollider.h"

#include "platform/core/ComponentDefinition.h"
#include "platform/core/Runtime.h"
#include "platform/core/StructDefinition.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/RigidBody.h"
#include "platform/physics/SimWorld.h"

namespace outrider {

namespace {

const ComponentRegistration<WheelCollider> wheelColliderRegistration("WheelCollider", [](ComponentDefinition<WheelCollider>& d) {
  d.field("centre", &WheelCollider::centre);
  d.field("radius", &WheelCollider::radius);
  d.field("mass", &WheelCollider::mass);
  d.field("suspensionDistance", &WheelCollider::suspensionDistance);
  d.field("suspensionSpring", &WheelCollider::suspensionSpring);
  d.field("forwardFriction", &WheelCollider::forwardFriction);
  d.field("sidewaysFriction", &WheelCollider::sidewaysFriction);
  d.field("motorTorque", &WheelCollider::motorTorque);
  d.field("brakeTorque", &WheelCollider::brakeTorque);
  d.field("steerAngle", &WheelCollider::steerAngle);
});

}  // namespace

void GripCurve::describe(StructDefinition<GripCurve>& d) {
  d.field("extremumSlip", &GripCurve::extremumSlip);
  d.field("extremumValue", &GripCurve::extremumValue);
  d.field("asymptoteSlip", &GripCurve::asymptoteSlip);
  d.field("asymptoteValue", &GripCurve::asymptoteValue);
  d.field("stiffness", &GripCurve::stiffness);
}

void WheelSpring::describe(StructDefinition<WheelSpring>& d) {
  d.field("spring", &WheelSpring::spring);
  d.field("damper", &WheelSpring::damper);
  d.field("targetPosition", &WheelSpring::targetPosition);
}

// Searches upwards on every call and keeps nothing, so the result follows changes in the
// hierarchy.
RigidBody* WheelCollider::attachedRigidBody() const { return object().findAbove<RigidBody>(); }

float WheelCollider::rpm() const { return wheel_ ? wheel_->rpm() : 0.0f; }

void WheelCollider::stopSpinning() {
  if (wheel_) wheel_->stopSpinning();
}

// A disabled wheel counts as off the ground, whatever its simulated counterpart last measured.
bool WheelCollider::isGrounded() const { return wheel_ && wheel_->enabled && wheel_->isGrounded(); }

std::optional<WheelGroundHit> WheelCollider::groundHit() const {
  // This check also covers a null wheel_, so the dereferences below depend on it coming first.
  if (!isGrounded()) return std::nullopt;
  const physics::WheelHit& sim = *wheel_->groundHit();
  WheelGroundHit hit;
  hit.point = sim.point;
  hit.normal = sim.normal;
  hit.forwardDir = sim.forwardDir;
  hit.sidewaysDir = sim.sidewaysDir;
  hit.force = sim.force;
  hit.forwardSlip = sim.forwardSlip;
  hit.sidewaysSlip = sim.sidewaysSlip;
  // The simulation knows only its own shape; PhysicsWorld maps it back to the component that
  // callers know.
  hit.collider = runtime().service<PhysicsWorld>().colliderOf(sim.collider);
  return hit;
}

glm::vec3 WheelCollider::wheelCentre() const {
  // Without a simulated wheel the suspension is taken as fully extended: with suspensionDistance
  // 0.3 the centre lies 0.3 below the top point along the object's up axis.
  if (!wheel_) return transform().pointToWorld(centre) - transform().up() * suspensionDistance;
  return wheel_->center();
}

void WheelCollider::onCreate() { runtime().service<PhysicsWorld>().attach(*this); }

// Uses findService and tests the result, because the physics world may already be gone when the
// component is destroyed.
void WheelCollider::onDestroy() {
  if (auto* world = runtime().findService<PhysicsWorld>()) world->detach(*this);
}

}  // namespace outrider
