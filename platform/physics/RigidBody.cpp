/*
 * Gives game code a rigid body whose plain fields are copied into a simulated body, and forwards
 * forces, velocities and moves to it. Access goes through sim(), which makes the simulated body on
 * first use, so methods work before onCreate has run. The physics world calls pushSettings on each
 * sync, so a field written directly counts from the next step. Teleports and moves also tell the
 * world, which decides when the object follows.
 */
#include "platform/physics/RigidBody.h"

#include "platform/core/ComponentDefinition.h"
#include "platform/core/Runtime.h"
#include "platform/core/StructDefinition.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/SimBody.h"

namespace outrider {

namespace {

const ComponentRegistration<RigidBody> rigidBodyRegistration("RigidBody", [](ComponentDefinition<RigidBody>& d) {
  d.field("mass", &RigidBody::mass);
  d.field("drag", &RigidBody::drag);
  d.field("airDrag", &RigidBody::airDrag);
  d.field("angularDrag", &RigidBody::angularDrag);
  d.field("useGravity", &RigidBody::useGravity);
  d.field("isKinematic", &RigidBody::isKinematic);
  d.field("freeze", &RigidBody::freeze);
  d.field("automaticCentreOfMass", &RigidBody::automaticCentreOfMass);
  d.field("centreOfMass", &RigidBody::centreOfMass);
});

}  // namespace

void RigidBodyFreeze::describe(StructDefinition<RigidBodyFreeze>& d) {
  d.field("positionX", &RigidBodyFreeze::positionX);
  d.field("positionY", &RigidBodyFreeze::positionY);
  d.field("positionZ", &RigidBodyFreeze::positionZ);
  d.field("rotationX", &RigidBodyFreeze::rotationX);
  d.field("rotationY", &RigidBodyFreeze::rotationY);
  d.field("rotationZ", &RigidBodyFreeze::rotationZ);
}

uint32_t RigidBodyFreeze::flags() const {
  return (positionX ? FreezePositionX : 0u) | (positionY ? FreezePositionY : 0u) | (positionZ ? FreezePositionZ : 0u) |
         (rotationX ? FreezeRotationX : 0u) | (rotationY ? FreezeRotationY : 0u) | (rotationZ ? FreezeRotationZ : 0u);
}

// The inverse of flags(), ignoring bits it does not know: 34 is FreezePositionY (2) plus
// FreezeRotationZ (32), so positionY and rotationZ are set.
RigidBodyFreeze RigidBodyFreeze::fromFlags(uint32_t flags) {
  RigidBodyFreeze f;
  f.positionX = flags & FreezePositionX;
  f.positionY = flags & FreezePositionY;
  f.positionZ = flags & FreezePositionZ;
  f.rotationX = flags & FreezeRotationX;
  f.rotationY = flags & FreezeRotationY;
  f.rotationZ = flags & FreezeRotationZ;
  return f;
}

void RigidBody::onCreate() { runtime().service<PhysicsWorld>().attach(*this); }

void RigidBody::onDestroy() {
  // findService may return null, in which case there is no world left to detach from.
  if (auto* world = runtime().findService<PhysicsWorld>()) world->detach(*this);
}

physics::Body& RigidBody::sim() {
  // attach sets body_ before it returns, and a later attach from onCreate then does nothing.
  if (!body_) runtime().service<PhysicsWorld>().attach(*this);
  return *body_;
}

void RigidBody::pushSettings() {
  physics::Body& b = sim();
  b.setMass(mass);
  b.setDrag(drag);
  b.setAirDrag(airDrag);
  b.setAngularDrag(angularDrag);
  b.setUseGravity(useGravity);
  b.setKinematic(isKinematic);
  b.setConstraints(freeze.flags());
  // In automatic mode the centreOfMass field is not read, so writing it alone has no effect.
  if (automaticCentreOfMass)
    b.resetCenterOfMass();
  else
    b.setCenterOfMass(centreOfMass);
}

void RigidBody::setCentreOfMass(const glm::vec3& local) {
  // Without this the next pushSettings would go back to the automatic centre and lose the one
  // given here.
  automaticCentreOfMass = false;
  centreOfMass = local;
  sim().setCenterOfMass(local);
}

void RigidBody::resetCentreOfMass() {
  automaticCentreOfMass = true;
  sim().resetCenterOfMass();
  // Stores the computed centre, so the field shows the value in use.
  centreOfMass = sim().centerOfMass();
}

glm::vec3 RigidBody::worldCentreOfMass() { return sim().worldCenterOfMass(); }

glm::vec3 RigidBody::velocity() { return sim().velocity(); }
void RigidBody::setVelocity(const glm::vec3& velocity) {
  pushSettings();  // a body just made kinematic (or not) takes its velocity accordingly
  sim().setVelocity(velocity);
}
glm::vec3 RigidBody::angularVelocity() { return sim().angularVelocity(); }
void RigidBody::setAngularVelocity(const glm::vec3& angularVelocity) {
  // Needed for the same reason as in setVelocity: isKinematic may have changed since the last
  // sync.
  pushSettings();
  sim().setAngularVelocity(angularVelocity);
}
glm::vec3 RigidBody::velocityAtPoint(const glm::vec3& worldPoint) { return sim().velocityAtPoint(worldPoint); }

// The simulated pose, which can differ from the object's while that holds a blended pose for
// drawing.
glm::vec3 RigidBody::position() { return sim().position(); }
glm::quat RigidBody::rotation() { return sim().rotation(); }

void RigidBody::setPosition(const glm::vec3& position) {
  sim().setPosition(position);
  // Moves the object at once and clears the blending history, so the jump is not drawn as a slide.
  runtime().service<PhysicsWorld>().placeObject(*this);
}

void RigidBody::setRotation(const glm::quat& rotation) {
  sim().setRotation(rotation);
  runtime().service<PhysicsWorld>().placeObject(*this);
}

void RigidBody::movePosition(const glm::vec3& position) {
  sim().movePosition(position);
  // Without the mark, writeBack would skip a kinematic body and its object would stay behind.
  runtime().service<PhysicsWorld>().markMoved(*this);
}

void RigidBody::moveRotation(const glm::quat& rotation) {
  sim().moveRotation(rotation);
  runtime().service<PhysicsWorld>().markMoved(*this);
}

void RigidBody::addForce(const glm::vec3& force, ForceMode mode) { sim().addForce(force, mode); }
void RigidBody::addRelativeForce(const glm::vec3& localForce, ForceMode mode) {
  // Turned from the body's axes into the world's: for a body turned 90 degrees about y, local (0,
  // 0, 1) becomes (1, 0, 0).
  sim().addForce(sim().rotation() * localForce, mode);
}
void RigidBody::addTorque(const glm::vec3& torque, ForceMode mode) { sim().addTorque(torque, mode); }
void RigidBody::addForceAtPosition(const glm::vec3& force, const glm::vec3& worldPoint, ForceMode mode) {
  sim().addForceAtPosition(force, worldPoint, mode);
}
void RigidBody::addExplosionForce(float force, const glm::vec3& centre, float radius, float upwardsModifier,
                                  ForceMode mode) {
  sim().addExplosionForce(force, centre, radius, upwardsModifier, mode);
}

}  // namespace outrider
