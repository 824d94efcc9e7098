/*
 * Follows the bike with a smoothed heading. The first frame finds the bike by its tag and takes
 * over its list of viewpoints; each frame then handles the view buttons, sets the field of view
 * from the speed and places the camera. Chase views are pulled in front of scenery by ray casts,
 * while the extra viewpoints are used where they stand. The views share one heading velocity, so a
 * turn carries on across a switch.
 */
#include "motorbike/BikeCamera.h"

#include <algorithm>

#include "motorbike/BikeControl.h"
#include "platform/core/ComponentDefinition.h"
#include "platform/core/Runtime.h"
#include "platform/input/InputService.h"
#include "platform/math/Math.h"
#include "platform/math/Smoothing.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/render/Camera.h"

namespace outrider {

namespace {
// How far the camera keeps in front of a wall or slope between it and the bike.
constexpr float kClearance = 0.3f;
}  // namespace

// Casts from the look-at point towards the wanted position and stops short of the first hit that
// is not the bike. If four casts in a row meet the bike itself, the wanted point is returned
// unchanged.
glm::vec3 BikeCamera::inFrontOfScenery(const SceneObject& bike, const glm::vec3& lookFrom, const glm::vec3& wanted) const {
  const PhysicsWorld* physics = runtime().findService<PhysicsWorld>();
  const glm::vec3 offset = wanted - lookFrom;
  const float length = glm::length(offset);
  // The negated comparison also catches a NaN length, and it keeps the division below away from
  // zero.
  if (!physics || !(length > kClearance)) return wanted;
  const glm::vec3 direction = offset / length;
  float start = 0.0f;
  // The bike's own colliders (its wheels while crashed) do not count.
  for (int tries = 0; tries < 4 && start < length; ++tries) {
    auto hit = physics->raycast(lookFrom + direction * start, direction, length - start);
    if (!hit) return wanted;
    // Measured from lookFrom, not from the cast's start: a cast begun at 1.5 that hits after 1.0
    // gives 2.5, and the camera goes to 2.2.
    const float at = start + hit->distance;
    if (hit->bodyObject != &bike) return lookFrom + direction * std::max(at - kClearance, 0.0f);
    // A small step past the point just hit, so the next cast does not begin on it.
    start = at + 0.01f;
  }
  return wanted;
}

void BikeCamera::onFirstFrame() {
  myCamera = object().find<Camera>();
  SceneObject* player = runtime().findByTag("Player");
  target = player;
  bikeControl = player ? player->find<BikeControl>() : nullptr;
  // Taken over once, replacing any list set on the camera; later changes to the bike's list are
  // not picked up.
  if (BikeControl* bike = bikeControl.get()) cameraSwitchView = bike->cameraSwitchViews;
  // The offset runs along the world's axes, whatever way the bike faces.
  if (player) startingPosition = player->transform().position() + glm::vec3(0, height1, -distance1);
  startingRotation = transform().angles();
}

void BikeCamera::onFrame() {
  SceneObject* bikeObject = target.get();
  BikeControl* bike = bikeControl.get();
  if (!bikeObject || !bike) return;  // no bike to follow
  // A controller's Back button and C on a keyboard change the view as a
  // camera button on screen does; a paused or ended ride has this disabled.
  InputService& input = runtime().service<InputService>();
  // The single | makes both calls run, so presses of both in one frame are taken together and
  // switch the view once. With || the second call would be skipped whenever the first returned
  // true.
  if (input.takePadPress(PadButton::Back) | input.takeKeyPress(Key::C)) CameraSwitch();
  const float dt = runtime().time().deltaTime;
  // A tenth of the speed on top of 60 degrees: 150 units give 75, and the limit of 90 is reached
  // at 300.
  if (Camera* camera = myCamera.get()) camera->fieldOfView = std::clamp(bike->speed / 10.0f + 60.0f, 60.0f, 90.0f);

  Transform& self = transform();
  if (Switch == 0 || Switch == 1) {
    const float distance = Switch == 0 ? distance1 : distance2;
    const float height = Switch == 0 ? height1 : height2;
    const float angle = Switch == 0 ? Angle1 : Angle2;
    const float heading =
        smoothDampAngle(self.angles().y, bikeObject->transform().angles().y, yVelocity, smooth, dt);
    const glm::quat rotation = euler(angle, heading, 0.0f);
    self.setRotation(rotation);
    const glm::vec3 lookFrom = bikeObject->transform().position() + glm::vec3(0, height, 0);
    // The backward axis is turned by the pitch, which lifts the camera. In the first view, 15
    // degrees at distance 4 put it about 3.86 behind and 1.04 above the look-at point.
    self.setPosition(inFrontOfScenery(*bikeObject, lookFrom, lookFrom + rotation * glm::vec3(0, 0, -1) * distance));
    return;
  }
  // Views 2 and up map to entries 0 and up. A missing or null entry leaves the camera where it
  // was.
  const size_t entry = static_cast<size_t>(Switch - 2);
  SceneObject* view = entry < cameraSwitchView.size() ? cameraSwitchView[entry].get() : nullptr;
  if (!view) return;
  const glm::vec3 viewAngles = view->transform().angles();
  const float heading = smoothDampAngle(self.angles().y, viewAngles.y, yVelocity, smooth, dt);
  // Pitch comes straight from the viewpoint and roll is dropped; only the heading is eased.
  self.setRotation(euler(viewAngles.x, heading, 0.0f));
  self.setPosition(view->transform().position());
}

void BikeCamera::CameraSwitch() {
  Switch += 1;
  // The highest view number is the list's size plus 1: with three viewpoints, views 0 to 4 exist
  // and 5 wraps to 0.
  if (Switch > static_cast<int32_t>(cameraSwitchView.size()) + 1) Switch = 0;
}

void BikeCamera::ResetCameraAtStartingPosAndRot() {
  transform().setPosition(startingPosition);
  transform().setRotation(euler(startingRotation));
}

// The respawn position is not used: the bike has been moved there already.
void BikeCamera::ResetCameraAtCheckpoint(const glm::vec3&, const glm::vec3& respawnRotation) {
  // Uses the first chase view's height and distance, whichever view is selected.
  if (SceneObject* bikeObject = target.get())
    transform().setPosition(bikeObject->transform().position() + glm::vec3(0, height1, -distance1));
  // Only the heading comes from the respawn; pitch and roll stay as they are.
  const glm::vec3 current = transform().angles();
  transform().setRotation(euler(current.x, respawnRotation.y, current.z));
}

namespace {
const ComponentRegistration<BikeCamera> bikeCameraRegistration("BikeCamera", [](ComponentDefinition<BikeCamera>& d) {
  d.field("target", &BikeCamera::target);
  d.field("smooth", &BikeCamera::smooth);
  d.field("distance1", &BikeCamera::distance1);
  d.field("height1", &BikeCamera::height1);
  d.field("Angle1", &BikeCamera::Angle1);
  d.field("distance2", &BikeCamera::distance2);
  d.field("height2", &BikeCamera::height2);
  d.field("Angle2", &BikeCamera::Angle2);
  d.field("cameraSwitchView", &BikeCamera::cameraSwitchView);
  d.field("yVelocity", &BikeCamera::yVelocity);
  d.field("Switch", &BikeCamera::Switch);
  d.field("startingPosition", &BikeCamera::startingPosition);
  d.field("startingRotation", &BikeCamera::startingRotation);
  d.field("myCamera", &BikeCamera::myCamera);
  d.field("bikeControl", &BikeCamera::bikeControl);
  d.operation("CameraSwitch", &BikeCamera::CameraSwitch);
  d.operation("ResetCameraAtStartingPosAndRot", &BikeCamera::ResetCameraAtStartingPosAndRot);
});
}  // namespace

}  // namespace outrider
