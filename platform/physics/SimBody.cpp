/*
 * Wraps a Bullet rigid body whose shape is a compound of the attached Shapes' leaves. Bullet
 * places a body by its centre of mass while callers use the object's origin, so poses are
 * converted on the way in and out. Forces, torques and kinematic targets are gathered between
 * steps; beginStep() turns them into velocity or a new pose, and applyDrag() slows the body
 * separately. A change to shapes, mass or centre goes through recomputeMass() and
 * applyMassProps(), which keep Bullet's mass, inertia and frozen axes in line with the fields.
 */
#include "platform/physics/SimBody.h"

#include <algorithm>
#include <cmath>

#include "platform/math/Math.h"
#include "platform/physics/BulletGlue.h"

namespace outrider::physics {

namespace {

// Weights the shapes when mass is shared out. Kinds other than these three count as 0 and so carry
// no mass.
float volumeOf(const ShapeGeometry& g) {
  switch (g.kind) {
    case ShapeKind::Box:
      return std::fabs(g.size.x * g.size.y * g.size.z);
    case ShapeKind::Sphere:
      return 4.0f / 3.0f * kPi * g.radius * g.radius * g.radius;
    case ShapeKind::Capsule: {
      float r = std::fabs(g.radius);
      // Length of the straight part, 0 when the caps meet. Radius 0.5 and height 2 leave 1, for a
      // volume of about 0.785 + 0.524 = 1.309.
      float between = std::max(std::fabs(g.height) - 2.0f * r, 0.0f);
      return kPi * r * r * between + 4.0f / 3.0f * kPi * r * r * r;
    }
    default:
      return 0.0f;
  }
}

// Inertia of a unit mass about the shape's own centre, in the shape's axes.
glm::vec3 unitInertiaOf(const ShapeGeometry& g) {
  switch (g.kind) {
    case ShapeKind::Box: {
      glm::vec3 s = g.size * g.size;
      // A box of 2 x 1 x 1 gives (2, 5, 5) / 12: it turns most easily about its long axis.
      return glm::vec3(s.y + s.z, s.x + s.z, s.x + s.y) / 12.0f;
    }
    case ShapeKind::Sphere:
      return glm::vec3(0.4f * g.radius * g.radius);
    case ShapeKind::Capsule: {
      // As a cylinder of the full length: close enough for handling.
      float r2 = g.radius * g.radius, h2 = g.height * g.height;
      float along = 0.5f * r2, across = (3.0f * r2 + h2) / 12.0f;
      glm::vec3 inertia(across);
      inertia[std::clamp(g.axis, 0, 2)] = along;
      return inertia;
    }
    default:
      return glm::vec3(0.0f);
  }
}

}  // namespace

// The compound is made first because Bullet keeps a plain pointer to it. No motion state is given,
// so the pose is read from and written to the Bullet body directly.
Body::Body(World& world, uint32_t id, const glm::vec3& position, const glm::quat& rotation) : world_(&world), id_(id) {
  compound_ = std::make_unique<btCompoundShape>();
  btRigidBody::btRigidBodyConstructionInfo info(mass_, nullptr, compound_.get(), toBt(inertia_));
  info.m_startWorldTransform = toBt(position, rotation);
  info.m_friction = 0.5f;
  rigid_ = std::make_unique<btRigidBody>(info);
  // Lets code that is handed the Bullet object find its Body again; the index marks the kind of
  // object.
  rigid_->setUserPointer(this);
  rigid_->setUserIndex(kBodyObject);
  rigid_->setFlags(0);  // no gyroscopic terms: a body spins as its velocity says
  // applyDrag() does the slowing, so Bullet's own damping must add nothing.
  rigid_->setDamping(0.0f, 0.0f);
  // The body does not fall asleep, so velocity changes take effect without waking it first.
  rigid_->setActivationState(DISABLE_DEACTIVATION);
  applyMassProps();
  syncMembership();
}

Body::~Body() {
  // Bullet's world holds a plain pointer, which would dangle if the body were freed while still in
  // it.
  if (inWorld_) world_->bullet().world.removeRigidBody(rigid_.get());
}

// Undoes the offset added by placeCompound(). With the centre of mass 1 above the origin and no
// rotation, a Bullet position of y = 5 means an origin at y = 4. It uses placedCenter_, the centre
// the pose was written with, because centerOfMass_ may already hold a newer one.
glm::vec3 Body::position() const {
  const btTransform& t = rigid_->getWorldTransform();
  return toGlm(t.getOrigin()) - toGlm(t.getRotation()) * placedCenter_;
}

glm::quat Body::rotation() const { return toGlm(rigid_->getWorldTransform().getRotation()); }

glm::vec3 Body::sweepCentre() const { return toGlm(rigid_->getWorldTransform() * toBt(sweepOffset_)); }

glm::vec3 Body::worldCenterOfMass() const { return toGlm(rigid_->getWorldTransform().getOrigin()); }

// Writes a pose given for the object's origin. A teleport leaves no motion behind; otherwise the
// difference from the last pose counts as movement.
void Body::placeCompound(const glm::vec3& origin, const glm::quat& rotation, bool teleport, bool refreshBounds) {
  glm::quat q = glm::normalize(rotation);
  btTransform t = toBt(origin + q * centerOfMass_, q);
  placedCenter_ = centerOfMass_;
  if (teleport) {
    rigid_->setCenterOfMassTransform(t);
    // For a kinematic body the call above leaves the old pose here, and Bullet would derive a
    // velocity from the jump.
    rigid_->setInterpolationWorldTransform(t);
  } else {
    rigid_->setWorldTransform(t);  // a kinematic move: Bullet derives the velocity
  }
  if (inWorld_ && refreshBounds) world_->bullet().world.updateSingleAabb(rigid_.get());
}

void Body::setPosition(const glm::vec3& position) { setPose(position, rotation()); }
void Body::setRotation(const glm::quat& rotation) { setPose(position(), rotation); }
void Body::setPose(const glm::vec3& position, const glm::quat& rotation) { placeCompound(position, rotation, true); }

// Kept until the next beginStep(); a later call replaces an earlier one. A kinematic body moves
// there with a derived velocity, a dynamic one is teleported.
void Body::movePosition(const glm::vec3& position) { pendingPosition_ = position; }
void Body::moveRotation(const glm::quat& rotation) { pendingRotation_ = rotation; }

glm::vec3 Body::velocity() const { return toGlm(rigid_->getLinearVelocity()); }
void Body::setVelocity(const glm::vec3& velocity) {
  // A kinematic body gets its velocity from its moves, so one set by hand is ignored.
  if (kinematic_) return;
  rigid_->setLinearVelocity(toBt(velocity));
  applyFreezes();
}
glm::vec3 Body::angularVelocity() const { return toGlm(rigid_->getAngularVelocity()); }
void Body::setAngularVelocity(const glm::vec3& angularVelocity) {
  if (kinematic_) return;
  rigid_->setAngularVelocity(toBt(angularVelocity));
  applyFreezes();
}

// Linear velocity plus the part due to spin, which is why the point is taken relative to the
// centre of mass.
glm::vec3 Body::velocityAtPoint(const glm::vec3& worldPoint) const {
  return toGlm(rigid_->getVelocityInLocalPoint(toBt(worldPoint - worldCenterOfMass())));
}

void Body::setMass(float mass) {
  // Zero and negative masses become a tiny positive one, since beginStep() divides by the mass.
  mass = std::max(mass, 1e-7f);
  if (mass == mass_) return;
  mass_ = mass;
  recomputeMass();
}

void Body::setKinematic(bool kinematic) {
  if (kinematic == kinematic_) return;
  kinematic_ = kinematic;
  int flags = rigid_->getCollisionFlags() & ~btCollisionObject::CF_KINEMATIC_OBJECT;
  if (kinematic_) flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
  rigid_->setCollisionFlags(flags);
  if (kinematic_) {
    rigid_->setLinearVelocity(btVector3(0, 0, 0));
    rigid_->setAngularVelocity(btVector3(0, 0, 0));
  }
  // Matches the last pose to the present one, so that no velocity is derived from an older pose.
  rigid_->setInterpolationWorldTransform(rigid_->getWorldTransform());
  // Comes before re-entry because the world reads the static and kinematic flags when a body is
  // added, and the mass set here decides the static one.
  applyMassProps();
  // Bullet files kinematic and dynamic bodies differently: enter afresh.
  if (inWorld_) {
    world_->bullet().world.removeRigidBody(rigid_.get());
    inWorld_ = false;
    syncMembership();
  }
}

void Body::setConstraints(uint32_t constraints) {
  if (constraints == constraints_) return;
  constraints_ = constraints & FreezeAll;
  // Goes first, as applyFreezes() reads the linear factor set here.
  applyMassProps();
  applyFreezes();
}

// Fixes the centre by hand until resetCenterOfMass(). The rebuild shifts the child shapes the
// opposite way, so they stay where they were on the object.
void Body::setCenterOfMass(const glm::vec3& local) {
  if (!autoCenter_ && local == centerOfMass_) return;
  autoCenter_ = false;
  centerOfMass_ = local;
  rebuildCompound();
}

void Body::resetCenterOfMass() {
  if (autoCenter_) return;
  autoCenter_ = true;
  rebuildCompound();
}

// Sorts the push into two sums: force_ is multiplied by the step time in beginStep(), impulse_ is
// not. Both are divided by the mass there, so the modes that ignore mass multiply by it here: with
// mass 2, a velocity change of 5 is stored as 10 and comes out as 5.
void Body::addForce(const glm::vec3& force, ForceMode mode) {
  switch (mode) {
    case ForceMode::Force:
      force_ += force;
      break;
    case ForceMode::Acceleration:
      force_ += force * mass_;
      break;
    case ForceMode::Impulse:
      impulse_ += force;
      break;
    case ForceMode::VelocityChange:
      impulse_ += force * mass_;
      break;
  }
}

void Body::addTorque(const glm::vec3& torque, ForceMode mode) {
  // Acceleration and velocity change are per unit of mass, as for forces.
  switch (mode) {
    case ForceMode::Force:
      torque_ += torque;
      break;
    case ForceMode::Acceleration:
      torque_ += torque * mass_;
      break;
    case ForceMode::Impulse:
      angularImpulse_ += torque;
      break;
    case ForceMode::VelocityChange:
      angularImpulse_ += torque * mass_;
      break;
  }
}

void Body::addForceAtPosition(const glm::vec3& force, const glm::vec3& worldPoint, ForceMode mode) {
  addForce(force, mode);
  // The turning part is the arm from the centre of mass crossed with the force; a force through
  // the centre adds no spin.
  addTorque(glm::cross(worldPoint - worldCenterOfMass(), force), mode);
}

// Strength fades with the distance to the real centre, while the direction comes from the lowered
// one. With radius 10, distance 4 and force 100 the push is 60. It acts at the centre of mass, so
// it adds no spin.
void Body::addExplosionForce(float force, const glm::vec3& center, float radius, float upwardsModifier,
                             ForceMode mode) {
  glm::vec3 com = worldCenterOfMass();
  float distance = glm::length(com - center);
  if (radius > 0.0f && distance >= radius) return;
  float falloff = radius > 0.0f ? 1.0f - distance / radius : 1.0f;
  glm::vec3 away = com - (center - glm::vec3(0.0f, upwardsModifier, 0.0f));
  float length = glm::length(away);
  // A body right at the lowered centre has no direction away from it and is pushed straight up.
  glm::vec3 direction = length > 1e-6f ? away / length : glm::vec3(0.0f, 1.0f, 0.0f);
  addForce(direction * (force * falloff), mode);
}

// Hiding takes the body out of the world but keeps its velocity and shapes; forces added meanwhile
// are dropped by beginStep().
void Body::setShown(bool active) {
  if (active == active_) return;
  active_ = active;
  syncMembership();
  for (Shape* shape : shapes_) shape->syncMembership();
  applyMassProps();
}

void Body::attach(Shape& shape) {
  // Kept sorted by id, so the order of the children does not depend on the order of attaching. The
  // list holds plain pointers, so a shape must be detached before it is destroyed.
  auto at = std::lower_bound(shapes_.begin(), shapes_.end(), &shape,
                             [](const Shape* a, const Shape* b) { return a->id() < b->id(); });
  shapes_.insert(at, &shape);
  rebuildCompound();
}

void Body::detach(Shape& shape) {
  shapes_.erase(std::remove(shapes_.begin(), shapes_.end(), &shape), shapes_.end());
  rebuildCompound();
}

// Brings the compound, mass, layers and sweep sphere in line with the attached shapes. If the
// children and their leaves are unchanged, the compound is updated in place; otherwise a new one
// replaces it.
void Body::rebuildCompound() {
  std::vector<Shape*> children;
  for (Shape* shape : shapes_)
    if (shape->solidChild() && shape->live() && shape->hasLeaf()) children.push_back(shape);
  // The count is compared first so that the loop below does not ask for a child the compound
  // lacks.
  bool sameSet = children == children_ && static_cast<int>(children.size()) == compound_->getNumChildShapes();
  for (size_t i = 0; sameSet && i < children.size(); ++i)
    sameSet = compound_->getChildShape(static_cast<int>(i)) == children[i]->leaf_.get();
  children_ = std::move(children);
  // Needs the new children_, and may move centerOfMass_, from which the child transforms below are
  // measured.
  recomputeMass();

  auto childTransform = [this](const Shape* shape) {
    return toBt(shape->position_ - centerOfMass_ + shape->rotation_ * shape->leafOffset_, shape->rotation_);
  };
  uint32_t oldLayers = layerBits_;
  layerBits_ = 0;
  for (const Shape* shape : children_) layerBits_ |= layerBit(shape->layer_);
  if (sameSet) {
    // Passing false puts off the bounds until all children are placed; they are then computed
    // once.
    for (size_t i = 0; i < children_.size(); ++i)
      compound_->updateChildTransform(static_cast<int>(i), childTransform(children_[i]), false);
    compound_->recalculateLocalAabb();
  } else {
    auto fresh = std::make_unique<btCompoundShape>();
    for (const Shape* shape : children_) fresh->addChildShape(childTransform(shape), shape->leaf_.get());
    // The body is pointed at the new compound before the assignment below frees the old one.
    rigid_->setCollisionShape(fresh.get());
    compound_ = std::move(fresh);
  }
  sweepRadius_ = 0.0f;
  if (!children_.empty()) {
    btVector3 low, high;
    compound_->getAabb(btTransform::getIdentity(), low, high);
    btVector3 half = (high - low) * btScalar(0.5);
    // A little less than the smallest half extent of the bounds: half extents 1, 0.5 and 2 give
    // 0.45. Without children the radius stays 0.
    sweepRadius_ = 0.9f * std::min({half.x(), half.y(), half.z()});
    sweepOffset_ = toGlm((low + high) * btScalar(0.5));
  }
  // The origin stays put when the centre of mass moves.
  if (placedCenter_ != centerOfMass_) placeCompound(position(), rotation(), true);
  // Outside the world there are no bounds or pairs to refresh; adding the body later registers it
  // afresh.
  if (!inWorld_) return;
  // Cached pairs know the old children and were filtered with the old layers.
  if (!sameSet || oldLayers != layerBits_) world_->bullet().world.refreshBroadphaseProxy(rigid_.get());
  world_->bullet().world.updateSingleAabb(rigid_.get());
}

// Shares the mass among the children by volume, as if all had one density. Volumes 1 and 3 at x =
// 0 and x = 4 with mass 8 get 2 and 6, and the centre lies at x = 3. Overlapping parts count
// twice.
void Body::recomputeMass() {
  float total = 0.0f;
  glm::vec3 weighted(0.0f);
  for (const Shape* shape : children_) {
    float v = volumeOf(shape->geometry_);
    total += v;
    weighted += v * (shape->position_ + shape->rotation_ * shape->geometry_.center);
  }
  glm::vec3 geometric = total > 0.0f ? weighted / total : glm::vec3(0.0f);
  if (autoCenter_) centerOfMass_ = geometric;

  glm::mat3 tensor(0.0f);
  for (const Shape* shape : children_) {
    float m = total > 0.0f ? mass_ * volumeOf(shape->geometry_) / total : 0.0f;
    glm::mat3 r = glm::mat3_cast(shape->rotation_);
    glm::mat3 local(0.0f);
    glm::vec3 unit = unitInertiaOf(shape->geometry_);
    for (int i = 0; i < 3; ++i) local[i][i] = unit[i] * m;
    glm::vec3 d = shape->position_ + shape->rotation_ * shape->geometry_.center - geometric;
    // Parallel axis rule: the cost of turning a part about a centre it is away from. A part of
    // mass 2 at distance 3 along x adds 18 about y and z and nothing about x.
    glm::mat3 shift = m * (glm::dot(d, d) * glm::mat3(1.0f) - glm::outerProduct(d, d));
    tensor += r * local * glm::transpose(r) + shift;
  }
  // Off-diagonal terms are dropped: the body's axes are its principal axes.
  inertia_ = total > 0.0f ? glm::vec3(tensor[0][0], tensor[1][1], tensor[2][2]) : glm::vec3(0.1f * mass_);
  // Bullet takes an inertia of 0 as an axis that cannot turn, which is reserved for freezes, so a
  // small positive minimum is kept.
  inertia_ = glm::max(inertia_, glm::vec3(1e-6f * mass_));
  applyMassProps();
}

void Body::applyMassProps() {
  if (kinematic_) {
    // Mass 0 means infinite mass to Bullet: contacts cannot push a kinematic body.
    rigid_->setMassProps(0.0f, btVector3(0, 0, 0));
  } else {
    // A frozen rotation is an axis without inverse inertia: contacts and
    // torques cannot turn the body about it.
    glm::vec3 inertia = inertia_;
    if (constraints_ & FreezeRotationX) inertia.x = 0.0f;
    if (constraints_ & FreezeRotationY) inertia.y = 0.0f;
    if (constraints_ & FreezeRotationZ) inertia.z = 0.0f;
    rigid_->setMassProps(mass_, toBt(inertia));
  }
  rigid_->setLinearFactor(btVector3((constraints_ & FreezePositionX) ? 0.0f : 1.0f,
                                    (constraints_ & FreezePositionY) ? 0.0f : 1.0f,
                                    (constraints_ & FreezePositionZ) ? 0.0f : 1.0f));
  // Setting the mass changes just the inertia in the body's axes; this recomputes the world-space
  // one that torques and contacts use.
  rigid_->updateInertiaTensor();
}

// Adds or removes the body so that it is in the world exactly while shown and not destroyed.
// Calling it again changes nothing.
void Body::syncMembership() {
  bool want = active_ && !destroyed_;
  auto& bw = world_->bullet().world;
  if (want && !inWorld_) {
    bw.addRigidBody(rigid_.get());
    // Must follow the add, which hands the body the world's own gravity; otherwise gravity would
    // count twice.
    rigid_->setGravity(btVector3(0, 0, 0));  // gravity is applied by the step itself
    inWorld_ = true;
  } else if (!want && inWorld_) {
    bw.removeRigidBody(rigid_.get());
    inWorld_ = false;
  }
}

void Body::beginStep(float dt, const glm::vec3& gravity) {
  glm::vec3 force = force_, torque = torque_, impulse = impulse_, angularImpulse = angularImpulse_;
  // Cleared before the early return below, so that pushes and moves given to a body outside the
  // world are dropped instead of piling up until it returns.
  force_ = torque_ = impulse_ = angularImpulse_ = glm::vec3(0.0f);
  std::optional<glm::vec3> position = pendingPosition_;
  std::optional<glm::quat> rotation = pendingRotation_;
  pendingPosition_.reset();
  pendingRotation_.reset();
  if (!inWorld_) return;
  // The step itself refreshes the bounds of bodies in the world.
  if (position || rotation)
    placeCompound(position.value_or(this->position()), rotation.value_or(this->rotation()), !kinematic_, false);
  if (kinematic_) return;

  btVector3 v = rigid_->getLinearVelocity();
  // With mass 2 and a step of 0.02, a force of 6 adds 0.06 and an impulse of 6 adds 3. Gravity is
  // an acceleration and is not divided by the mass.
  glm::vec3 dv = (force * dt + impulse) / mass_;
  if (useGravity_) dv += gravity * dt;
  // The factor is 0 on frozen axes, so the push adds no speed along them.
  v += toBt(dv) * rigid_->getLinearFactor();
  rigid_->setLinearVelocity(v);
  glm::vec3 angular = torque * dt + angularImpulse;
  if (angular != glm::vec3(0.0f))
    rigid_->setAngularVelocity(rigid_->getAngularVelocity() + rigid_->getInvInertiaTensorWorld() * toBt(angular));
}

void Body::applyDrag(float dt) {
  if (!inWorld_ || kinematic_) return;
  // Air drag taken implicitly (v / (1 + k |v| dt / m)), so it never reverses the motion.
  const btVector3 v = rigid_->getLinearVelocity();
  // With air drag 0.5, speed 20, mass 10 and a step of 0.02 this is 0.02; with a drag of 2 the
  // velocity is then divided by 1 + 0.04 + 0.02 = 1.06.
  const float air = mass_ > 0.0f ? airDrag_ * v.length() * dt / mass_ : 0.0f;
  rigid_->setLinearVelocity(v * (1.0f / (1.0f + drag_ * dt + air)));
  rigid_->setAngularVelocity(rigid_->getAngularVelocity() * (1.0f / (1.0f + angularDrag_ * dt)));
}

// Removes velocity already present along frozen axes; the factors and inertia set by
// applyMassProps() merely stop new velocity from arising.
void Body::applyFreezes() {
  if (constraints_ & FreezePosition) rigid_->setLinearVelocity(rigid_->getLinearVelocity() * rigid_->getLinearFactor());
  if (!(constraints_ & FreezeRotation)) return;
  glm::quat q = rotation();
  // Rotations are frozen about the body's own axes, so the spin is turned into its frame, cut
  // there and turned back.
  glm::vec3 local = glm::inverse(q) * angularVelocity();
  if (constraints_ & FreezeRotationX) local.x = 0.0f;
  if (constraints_ & FreezeRotationY) local.y = 0.0f;
  if (constraints_ & FreezeRotationZ) local.z = 0.0f;
  rigid_->setAngularVelocity(toBt(q * local));
}

// Speed gained along `direction`, a unit vector, per unit of impulse at the point: the inverse
// mass on unfrozen axes plus the share from turning. Mass 2 pushed through its centre with nothing
// frozen gives 0.5. The result is 0 for a body that cannot be pushed, so check before dividing by
// it.
float Body::inverseMassAlong(const glm::vec3& worldPoint, const glm::vec3& direction) const {
  if (!dynamic() || !inWorld_) return 0.0f;
  glm::vec3 lf = toGlm(rigid_->getLinearFactor());
  glm::vec3 arm = glm::cross(worldPoint - worldCenterOfMass(), direction);
  glm::vec3 turned = toGlm(rigid_->getInvInertiaTensorWorld() * toBt(arm));
  return rigid_->getInvMass() * glm::dot(direction * lf, direction) + glm::dot(arm, turned);
}

// Changes the velocity at once, unlike addForce(), which waits for the next beginStep().
void Body::applyImpulseAt(const glm::vec3& impulse, const glm::vec3& worldPoint) {
  if (!dynamic() || !inWorld_) return;
  rigid_->applyImpulse(toBt(impulse), toBt(worldPoint - worldCenterOfMass()));
}

}  // namespace outrider::physics
