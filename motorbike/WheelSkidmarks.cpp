/*
 * Turns the sideways slip of one wheel into a streak of linked sections. The first frame looks up
 * the wheel, the vehicle root and the shared Skidmarks; each physics step then either adds a
 * section or ends the streak. lastSkidmark carries the link from one step to the next.
 */
#include "motorbike/WheelSkidmarks.h"

#include <cmath>
#include <iostream>

#include "motorbike/Skidmarks.h"
#include "platform/core/ComponentDefinition.h"
#include "platform/core/Runtime.h"
#include "platform/physics/RigidBody.h"
#include "platform/physics/WheelCollider.h"

namespace outrider {

void WheelSkidmarks::onFirstFrame() {
  SceneObject* root = &object();
  while (root->parent()) root = root->parent();
  skidCaller = root;
  wheel_col = object().find<WheelCollider>();
  skidmarks = runtime().findComponent<Skidmarks>();
  if (!skidmarks) std::cerr << "No skidmarks object found. Skidmarks will not be drawn\n";
}

void WheelSkidmarks::onPhysicsStep() {
  WheelCollider* wheel = wheel_col.get();
  if (!wheel) return;
  // A wheel without contact reads as zero slip.
  const std::optional<WheelGroundHit> hit = wheel->groundHit();
  const float slip = hit ? std::fabs(hit->sidewaysSlip) : 0.0f;
  // With startSlipValue at 0 or more, getting past this test means there was contact, which the
  // uses of hit below depend on. Resetting to -1 makes the next slide start a new streak instead
  // of bridging the gap.
  if (slip <= startSlipValue) {
    lastSkidmark = -1;
    return;
  }
  Skidmarks* marks = skidmarks.get();
  if (!marks) return;
  glm::vec3 velocity(0.0f);
  if (SceneObject* vehicle = skidCaller.get())
    if (RigidBody* body = vehicle->find<RigidBody>()) velocity = body->velocity();
  // The point is moved two physics steps ahead along the vehicle's velocity: at 10 m/s and a step
  // of 0.02 s that is 0.4 m. Without a rigid body on the root it stays at the contact.
  const glm::vec3 point = hit->point + (velocity * 2.0f) * runtime().time().fixedStep;
  lastSkidmark = marks->AddSkidMark(point, hit->normal, slip * 0.5f, lastSkidmark);
}

namespace {
const ComponentRegistration<WheelSkidmarks> wheelSkidmarksRegistration(
    "WheelSkidmarks", [](ComponentDefinition<WheelSkidmarks>& d) {
      d.field("skidCaller", &WheelSkidmarks::skidCaller);
      d.field("startSlipValue", &WheelSkidmarks::startSlipValue);
      d.field("skidmarks", &WheelSkidmarks::skidmarks);
      d.field("lastSkidmark", &WheelSkidmarks::lastSkidmark);
      d.field("wheel_col", &WheelSkidmarks::wheel_col);
    });
}  // namespace

}  // namespace outrider
