/*
 * Mirrors the scene's rigid bodies, colliders and wheels into a simulation and carries poses both
 * ways between them. An entry per component holds a reference to it, its simulated counterpart and
 * what was last synced, so changes are found by comparing. A step syncs the scene in, advances the
 * simulation, writes poses back and then runs the trigger callbacks. Around a batch of steps,
 * objects are first put back on their step poses and afterwards given blended ones for drawing. A
 * body entry's lastPosition and lastRotation tell this code's own writes from the game's moves, so
 * whatever writes a body's transform here must refresh them.
 */
#include "platform/physics/PhysicsWorld.h"

#include <algorithm>
#include <cstdio>

#include "platform/core/Runtime.h"
#include "platform/core/SceneObject.h"
#include "platform/physics/Collider.h"
#include "platform/physics/RigidBody.h"
#include "platform/physics/WheelCollider.h"

namespace outrider {

namespace {

// glm takes w first, so this is the identity rotation.
const glm::quat kNoTurn(1.0f, 0.0f, 0.0f, 0.0f);

// The pose of `object` in the frame of its ancestor `frame` (whose scale still
// applies), composed from local transforms: it stays bit for bit the same while
// those do, however the ancestor moves.
void poseIn(const SceneObject& object, const SceneObject& frame, glm::vec3& position, glm::quat& rotation) {
  position = glm::vec3(0.0f);
  rotation = kNoTurn;
  for (const SceneObject* at = &object; at && at != &frame; at = at->parent()) {
    const Transform& t = at->transform();
    // Scale, then turn, then shift takes the point from this object's frame to its parent's. A
    // child at (1, 0, 0) under an unturned parent at (0, 3, 0) with scale 2 gives (1, 0, 0), then
    // (2, 3, 0).
    position = t.localRotation() * (t.localScale() * position) + t.localPosition();
    rotation = t.localRotation() * rotation;
  }
  // The walk stopped short of the frame, whose scale a simulated body's pose does not carry, so it
  // is multiplied in here: (2, 3, 0) in a frame of scale 2 becomes (4, 6, 0). For the frame itself
  // the position is still zero.
  if (&object != &frame) position *= frame.transform().worldScale();
}

}  // namespace

// What a shape's or wheel's pose was last worked out from; while it stays the
// same, so does the pose. Scenery is posed in the world, so its object's world
// changes say it all; on a body only the local changes between the two count
// (and the body's scale), not the body's own moves.
struct PhysicsWorld::PoseSource {
  // False in a default-made source, which therefore never equals one from of(); assigning {} to a
  // stored source thus forces the pose to be worked out again.
  bool known = false;
  uint64_t changes = 0;
  glm::vec3 frameScale{1.0f};
  glm::vec3 centre{0.0f};

  static PoseSource of(const SceneObject& object, const SceneObject* frame, const glm::vec3& centre = glm::vec3(0.0f)) {
    PoseSource source;
    source.known = true;
    source.centre = centre;
    if (!frame) {
      source.changes = object.transform().worldChanges();
      return source;
    }
    // The largest stamp stands for the whole chain below the frame, which relies on later changes
    // getting larger stamps.
    for (const SceneObject* at = &object; at && at != frame; at = at->parent())
      source.changes = std::max(source.changes, at->transform().localChangedAt());
    // Kept apart because poseIn multiplies by it while the stamps above leave out the frame's own
    // transform.
    source.frameScale = frame->transform().worldScale();
    return source;
  }
  bool operator==(const PoseSource&) const = default;
};

// Held by unique_ptr because the simulated body's user pointer leads back here, and the address
// must survive growth of the vector.
struct PhysicsWorld::BodyEntry {
  Ref<RigidBody> ref;
  physics::Body* body = nullptr;
  glm::vec3 lastPosition{0.0f};  // what the object was last given, step or drawn pose
  glm::quat lastRotation = kNoTurn;
  // Set by markMoved and cleared by writeBack; it lets a kinematic body's simulated pose reach its
  // object once.
  bool moved = false;
  // The poses after the last two steps, drawn between; the same after a teleport.
  glm::vec3 stepPosition{0.0f}, previousPosition{0.0f};
  glm::quat stepRotation = kNoTurn, previousRotation = kNoTurn;
  bool drawnBetween = false;  // the object holds a drawn pose, not the step pose

  // With both step poses equal there is nothing to blend, so onPhysicsStepsDone leaves the object
  // alone until a step moves the body again.
  void forgetHistory(const glm::vec3& position, const glm::quat& rotation) {
    stepPosition = previousPosition = position;
    stepRotation = previousRotation = rotation;
    drawnBetween = false;
  }
};

struct PhysicsWorld::ShapeEntry {
  Ref<Collider> ref;
  physics::Shape* shape = nullptr;
  // While false, the next sync looks for the rigid body again, whatever the parent.
  bool resolved = false;
  const SceneObject* parentSeen = nullptr;
  // A plain pointer that does not follow the component's lifetime: bodiesChanged_ has it looked up
  // again before the next syncScene uses it.
  RigidBody* rigid = nullptr;
  ShapeGeometry last;
  glm::vec3 scale{1.0f};  // the object's world scale when posedFrom was taken
  PoseSource posedFrom;
};

struct PhysicsWorld::WheelEntry {
  Ref<WheelCollider> ref;
  physics::Wheel* wheel = nullptr;
  bool resolved = false;
  const SceneObject* parentSeen = nullptr;
  RigidBody* rigid = nullptr;
  PoseSource mountedFrom;
};

PhysicsWorld::PhysicsWorld(Runtime& runtime) : RuntimeService(runtime, ServiceSlot::Physics) { readSettings(); }

PhysicsWorld::~PhysicsWorld() {
  // Components outlive nothing here: the runtime frees them before its services.
  for (auto& entry : wheels_)
    if (auto* w = entry->ref.get()) w->wheel_ = nullptr;
  for (auto& entry : shapes_)
    if (auto* c = entry->ref.get()) c->shape_ = nullptr;
  for (auto& entry : bodies_)
    if (auto* b = entry->ref.get()) b->body_ = nullptr;
}

void PhysicsWorld::readSettings() {
  const auto& settings = runtime().assets().settings();
  auto physics = settings.find("physics");
  if (physics == settings.end() || !physics->is_object()) return;
  auto complain = [](const char* what) {
    std::fprintf(stderr, "settings.json: physics.%s is not valid and is ignored\n", what);
  };
  if (auto g = physics->find("gravity"); g != physics->end()) {
    // Gravity is taken whole or not at all: one entry that is not a number leaves the previous
    // value in place.
    if (g->is_array() && g->size() == 3 && std::all_of(g->begin(), g->end(), [](auto& v) { return v.is_number(); }))
      world_.setGravity({(*g)[0].get<float>(), (*g)[1].get<float>(), (*g)[2].get<float>()});
    else
      complain("gravity");
  }
  if (auto pairs = physics->find("ignoredLayerPairs"); pairs != physics->end()) {
    bool valid = pairs->is_array();
    // A value that is not an array is replaced by an empty one, so the loop does nothing and just
    // the complaint follows.
    for (const auto& pair : valid ? *pairs : nlohmann::json::array()) {
      auto layer = [](const nlohmann::json& v) {
        return v.is_number_integer() && v.get<int>() >= 0 && v.get<int>() < 32;
      };
      // A bad pair is skipped while the good ones still count: [[8, 9], [8, 40]] separates layers
      // 8 and 9 and complains once, after the loop.
      if (!pair.is_array() || pair.size() != 2 || !layer(pair[0]) || !layer(pair[1])) {
        valid = false;
        continue;
      }
      world_.setLayersCollide(pair[0].get<int>(), pair[1].get<int>(), false);
    }
    if (!valid) complain("ignoredLayerPairs");
  }
}

// ------------------------------------------------------------------ components

void PhysicsWorld::attach(RigidBody& body) {
  // RigidBody::sim() attaches on demand, so onCreate may find the body already made.
  if (body.body_) return;
  Transform& t = body.transform();
  auto entry = std::make_unique<BodyEntry>();
  entry->ref = &body;
  entry->lastPosition = t.position();
  entry->lastRotation = t.rotation();
  entry->forgetHistory(entry->lastPosition, entry->lastRotation);
  entry->body = &world_.createBody(entry->lastPosition, entry->lastRotation);
  entry->body->user = entry.get();
  // Must be set before pushSettings, which reaches the body through sim(); with a null pointer
  // there, sim() would call attach again without end.
  body.body_ = entry->body;
  bodies_.push_back(std::move(entry));
  body.pushSettings();
  // Colliders and wheels below may now have a nearer body, so the next syncScene resolves them all
  // again.
  bodiesChanged_ = true;
}

void PhysicsWorld::detach(RigidBody& body) {
  auto it = std::find_if(bodies_.begin(), bodies_.end(), [&](const auto& e) { return e->body == body.body_; });
  if (it == bodies_.end() || !body.body_) return;
  // Wheels go with their body; shapes stay behind as scenery until they find another.
  for (auto& wheel : wheels_)
    if (wheel->wheel && &wheel->wheel->body() == body.body_) {
      // Both pointers to the wheel are cleared before the body is destroyed, so neither syncWheel
      // nor detach touches it afterwards. The entry stays, and can get a new wheel from another
      // body.
      if (auto* w = wheel->ref.get()) w->wheel_ = nullptr;
      wheel->wheel = nullptr;
      wheel->resolved = false;
    }
  world_.destroyBody(*body.body_);
  body.body_ = nullptr;
  bodies_.erase(it);
  bodiesChanged_ = true;
}

void PhysicsWorld::attach(Collider& collider) {
  if (collider.shape_) return;
  auto entry = std::make_unique<ShapeEntry>();
  entry->ref = &collider;
  entry->last = collider.geometry(collider.transform().worldScale());
  entry->shape = &world_.createShape(entry->last);
  entry->shape->user = entry.get();
  collider.shape_ = entry->shape;
  // Moving the unique_ptr into the vector leaves the entry where it is on the heap, so this
  // reference stays good.
  ShapeEntry& made = *entry;
  shapes_.push_back(std::move(entry));
  // Gives the shape its body, layer and pose at once instead of waiting for the next step.
  syncShape(made);
}

void PhysicsWorld::detach(Collider& collider) {
  auto it = std::find_if(shapes_.begin(), shapes_.end(), [&](const auto& e) { return e->shape == collider.shape_; });
  if (it == shapes_.end() || !collider.shape_) return;
  world_.destroyShape(*collider.shape_);
  collider.shape_ = nullptr;
  shapes_.erase(it);
}

void PhysicsWorld::attach(WheelCollider& wheel) {
  // No simulated wheel is made here: syncWheel creates one if it finds a rigid body to carry it,
  // and otherwise the entry waits.
  auto entry = std::make_unique<WheelEntry>();
  entry->ref = &wheel;
  WheelEntry& made = *entry;
  wheels_.push_back(std::move(entry));
  syncWheel(made);
}

void PhysicsWorld::detach(WheelCollider& wheel) {
  // Searched by component, unlike bodies and shapes, because a wheel without a rigid body has no
  // simulated counterpart to compare.
  auto it = std::find_if(wheels_.begin(), wheels_.end(), [&](const auto& e) { return e->ref.get() == &wheel; });
  if (it == wheels_.end()) return;
  if ((*it)->wheel) world_.destroyWheel(*(*it)->wheel);
  wheel.wheel_ = nullptr;
  wheels_.erase(it);
}

PhysicsWorld::BodyEntry* PhysicsWorld::entryOf(const RigidBody& body) const {
  return body.body_ ? static_cast<BodyEntry*>(body.body_->user) : nullptr;
}

void PhysicsWorld::placeObject(RigidBody& body) {
  BodyEntry* entry = entryOf(body);
  if (!entry) return;
  Transform& t = body.transform();
  t.setPositionAndRotation(entry->body->position(), entry->body->rotation());
  // Read back from the transform, not copied from the body: a world pose set under a parent can
  // come back rounded, and syncBody compares exactly.
  entry->lastPosition = t.position();
  entry->lastRotation = t.rotation();
  entry->forgetHistory(entry->lastPosition, entry->lastRotation);
}

void PhysicsWorld::markMoved(RigidBody& body) {
  if (BodyEntry* entry = entryOf(body)) entry->moved = true;
}

Collider* PhysicsWorld::colliderOf(const physics::Shape* shape) const {
  if (!shape || !shape->user) return nullptr;
  // The user pointer is the ShapeEntry set in attach; the result is null once the component itself
  // is gone.
  return static_cast<const ShapeEntry*>(shape->user)->ref.get();
}

// ------------------------------------------------------------------ the step

void PhysicsWorld::syncBody(BodyEntry& entry) {
  RigidBody* component = entry.ref.get();
  if (!component) return;
  entry.body->setShown(component->object().isInPlay());
  // Settings go first, so the body is already kinematic or dynamic when the move below reaches it.
  component->pushSettings();
  // The game moved the object: a kinematic body sweeps after it, a dynamic one jumps.
  Transform& t = component->transform();
  glm::vec3 position = t.position();
  glm::quat rotation = t.rotation();
  if (position == entry.lastPosition && rotation == entry.lastRotation) return;
  if (component->isKinematic) {
    entry.body->movePosition(position);
    entry.body->moveRotation(rotation);
  } else {
    entry.body->setPose(position, rotation);
  }
  entry.lastPosition = position;
  entry.lastRotation = rotation;
  // Dropping the history keeps the drawn pose from sliding between the old place and the new one.
  entry.forgetHistory(position, rotation);
}

void PhysicsWorld::syncShape(ShapeEntry& entry) {
  Collider* collider = entry.ref.get();
  if (!collider) return;
  const SceneObject& object = collider->object();
  // The search up the hierarchy is repeated for a new entry, a new direct parent, or after a body
  // has come or gone.
  if (!entry.resolved || object.parent() != entry.parentSeen) {
    entry.rigid = collider->attachedRigidBody();
    // sim() makes the body if it has none yet, so a collider can be synced before its rigid body's
    // own onCreate. Without a rigid body the shape is scenery.
    world_.attachShape(*entry.shape, entry.rigid ? &entry.rigid->sim() : nullptr);
    entry.parentSeen = object.parent();
    entry.resolved = true;
    // The stored pose belongs to the former frame, so it must not pass for current even if the
    // stamps happen to agree.
    entry.posedFrom = {};
  }
  bool live = collider->isLive();
  entry.shape->setEnabled(live);
  // A shape that is off keeps its old values; posedFrom is left as it was, so changes made
  // meanwhile are picked up when it is live again.
  if (!live) return;
  entry.shape->setTrigger(collider->isTrigger);
  entry.shape->setLayer(object.layer());
  const Transform& t = object.transform();
  // What the pose comes from holds the scale too: while it stands, the shape on
  // a moving body needs no world values of its own worked out.
  PoseSource source = PoseSource::of(object, entry.shape->body() ? &entry.rigid->object() : nullptr);
  const bool stood = source == entry.posedFrom;
  if (!stood) entry.scale = t.worldScale();
  // Asked even when the pose stood, because the collider's own fields, such as a radius, can
  // change without any transform changing.
  if (!collider->wouldBuild(entry.last, entry.scale)) {
    entry.last = collider->geometry(entry.scale);
    entry.shape->setGeometry(entry.last);
  }
  if (stood) return;
  entry.posedFrom = source;
  // On a body the pose is relative to that body, so the body's own motion carries the shape;
  // scenery is placed in world coordinates.
  if (entry.shape->body()) {
    glm::vec3 position;
    glm::quat rotation;
    poseIn(object, entry.rigid->object(), position, rotation);
    entry.shape->setPose(position, rotation);
  } else {
    entry.shape->setPose(t.position(), t.rotation());
  }
}

void PhysicsWorld::syncWheel(WheelEntry& entry) {
  WheelCollider* component = entry.ref.get();
  if (!component) return;
  const SceneObject& object = component->object();
  if (!entry.resolved || object.parent() != entry.parentSeen) {
    RigidBody* rigid = component->attachedRigidBody();
    // A wheel is made for one body, so another body means a new wheel, while finding the same one
    // again keeps the existing wheel. The null test covers a wheel that went with its body, when
    // entry.rigid may still hold the old pointer.
    if (!entry.wheel || rigid != entry.rigid) {
      if (entry.wheel) world_.destroyWheel(*entry.wheel);
      entry.wheel = rigid ? &world_.createWheel(rigid->sim()) : nullptr;
      if (entry.wheel) entry.wheel->user = &entry;
    }
    entry.rigid = rigid;
    entry.parentSeen = object.parent();
    entry.resolved = true;
    entry.mountedFrom = {};
    // Null when there is no rigid body, so the component never keeps a wheel that was just
    // destroyed.
    component->wheel_ = entry.wheel;
  }
  physics::Wheel* wheel = entry.wheel;
  // Past this point entry.rigid is not null, since a wheel is made just when a rigid body was
  // found.
  if (!wheel) return;
  wheel->enabled = component->isLive();
  wheel->layer = object.layer();
  // Copied on each sync without comparing, so torque, steering or tuning set by the game counts
  // from the next step.
  physics::WheelSettings& s = wheel->settings;
  s.radius = component->radius;
  s.mass = component->mass;
  s.suspensionDistance = component->suspensionDistance;
  s.spring = component->suspensionSpring.spring;
  s.damper = component->suspensionSpring.damper;
  s.targetPosition = component->suspensionSpring.targetPosition;
  s.forwardFriction = component->forwardFriction;
  s.sidewaysFriction = component->sidewaysFriction;
  s.motorTorque = component->motorTorque;
  s.brakeTorque = component->brakeTorque;
  s.steerAngle = component->steerAngle;
  // The centre is part of the source because it shifts the mount without any transform changing.
  PoseSource source = PoseSource::of(object, &entry.rigid->object(), component->centre);
  if (source == entry.mountedFrom) return;
  entry.mountedFrom = source;
  glm::vec3 position;
  glm::quat rotation;
  poseIn(object, entry.rigid->object(), position, rotation);
  // The centre is scaled and turned from the object's frame into the body's: with position (1, 0,
  // 0), no turn, centre (0, -0.5, 0) and scale 2, the mount is (1, -1, 0).
  wheel->setMount(position + rotation * (component->centre * object.transform().worldScale()), rotation);
}

void PhysicsWorld::syncScene() {
  // Comes first so that a body dropped here sets bodiesChanged_ in time for the check below.
  prune();
  if (bodiesChanged_) {
    for (auto& entry : shapes_) entry->resolved = false;
    for (auto& entry : wheels_) entry->resolved = false;
    // Cleared before the syncs, because sim() may attach another body during them and that must
    // raise the flag for the next pass.
    bodiesChanged_ = false;
  }
  for (size_t i = 0; i < bodies_.size(); ++i) syncBody(*bodies_[i]);
  for (size_t i = 0; i < shapes_.size(); ++i) syncShape(*shapes_[i]);
  for (size_t i = 0; i < wheels_.size(); ++i) syncWheel(*wheels_[i]);
}

void PhysicsWorld::writeBack() {
  for (auto& entry : bodies_) {
    RigidBody* component = entry->ref.get();
    if (!component || !entry->body->active()) continue;
    // A kinematic body follows its object unless it was given a move of its own.
    if (component->isKinematic && !entry->moved) continue;
    Transform& t = component->transform();
    t.setPositionAndRotation(entry->body->position(), entry->body->rotation());
    entry->lastPosition = t.position();
    entry->lastRotation = t.rotation();
    entry->moved = false;
    // The old step pose has to move down before the new one replaces it, or both would be equal
    // and nothing would be blended.
    entry->previousPosition = entry->stepPosition;
    entry->previousRotation = entry->stepRotation;
    entry->stepPosition = entry->lastPosition;
    entry->stepRotation = entry->lastRotation;
    entry->drawnBetween = false;
  }
}

// Takes the blended pose off again before the steps run, so code reading the transforms during
// them sees where the last step really left the body.
void PhysicsWorld::onPhysicsStepsBegin() {
  for (auto& entry : bodies_) {
    RigidBody* component = entry->ref.get();
    if (!component || !entry->drawnBetween) continue;
    entry->drawnBetween = false;
    Transform& t = component->transform();
    // Moved by the game since it was drawn: the step's sync makes that a teleport.
    if (t.position() != entry->lastPosition || t.rotation() != entry->lastRotation) continue;
    t.setPositionAndRotation(entry->stepPosition, entry->stepRotation);
    // Records this write, or syncBody would take it for a move by the game and teleport the body.
    entry->lastPosition = t.position();
    entry->lastRotation = t.rotation();
  }
}

// stepShare blends from the previous step's pose at 0 to the latest at 1, so drawing trails the
// simulation: x going from 2 to 4 with a share of 0.25 is drawn at 2.5.
void PhysicsWorld::onPhysicsStepsDone(float stepShare) {
  for (auto& entry : bodies_) {
    RigidBody* component = entry->ref.get();
    if (!component || component->isKinematic || !entry->body->active()) continue;
    Transform& t = component->transform();
    // The game has moved the object since the last write; that pose is left for syncBody to take
    // up.
    if (t.position() != entry->lastPosition || t.rotation() != entry->lastRotation) continue;
    if (entry->previousPosition == entry->stepPosition && entry->previousRotation == entry->stepRotation) continue;
    t.setPositionAndRotation(glm::mix(entry->previousPosition, entry->stepPosition, stepShare),
                             glm::slerp(entry->previousRotation, entry->stepRotation, stepShare));
    // The drawn pose becomes the one to compare with, while stepPosition keeps the pose to restore
    // in onPhysicsStepsBegin.
    entry->lastPosition = t.position();
    entry->lastRotation = t.rotation();
    entry->drawnBetween = true;
  }
}

void PhysicsWorld::reportTriggers() {
  // Callbacks may switch colliders and objects off; each call checks again.
  // The lists are kept between steps so the report does not allocate.
  std::vector<physics::TriggerEvent>& events = reportedEvents_;
  std::vector<Component*>& receivers = reportReceivers_;
  // Works on a copy, since callbacks can reach the world that owns the original list.
  events.assign(world_.triggerEvents().begin(), world_.triggerEvents().end());
  for (const physics::TriggerEvent& event : events) {
    Collider* trigger = colliderOf(event.trigger);
    Collider* other = colliderOf(event.other);
    if (!trigger || !other) continue;
    bool enter = event.kind == physics::TriggerEvent::Kind::Enter;
    for (int side = 0; side < 2; ++side) {
      // Side 0 tells the trigger's object about the other collider, side 1 the other way round.
      Collider* own = side == 0 ? trigger : other;
      Collider* seen = side == 0 ? other : trigger;
      receivers.clear();
      // Listed up front because a callback may add components to the object while they are being
      // called.
      for (const auto& component : own->object().components()) receivers.push_back(component.get());
      for (Component* receiver : receivers) {
        if (!trigger->isLive() || !other->isLive()) break;
        if (!receiver->isLive()) continue;
        if (enter)
          receiver->onVolumeEnter(*seen);
        else
          receiver->onVolumeStay(*seen);
      }
    }
  }
}

void PhysicsWorld::prune() {
  // Components destroyed without reaching onDestroy (the runtime going away).
  std::erase_if(wheels_, [&](const auto& e) {
    // The reference is empty once the component is gone. Wheels are handled before bodies because
    // destroying a body takes its wheels too.
    if (e->ref) return false;
    if (e->wheel) world_.destroyWheel(*e->wheel);
    return true;
  });
  std::erase_if(shapes_, [&](const auto& e) {
    if (e->ref) return false;
    world_.destroyShape(*e->shape);
    return true;
  });
  std::erase_if(bodies_, [&](const auto& e) {
    if (e->ref) return false;
    world_.destroyBody(*e->body);
    // Raised here as well as in detach, so shapes that hung on this body look for another in the
    // same syncScene.
    bodiesChanged_ = true;
    return true;
  });
}

// Triggers are reported last, so callbacks find the objects already at their poses after the step.
void PhysicsWorld::onPhysicsStep(float stepSeconds) {
  syncScene();
  world_.step(stepSeconds);
  writeBack();
  reportTriggers();
}

std::optional<RayHit> PhysicsWorld::raycast(const glm::vec3& origin, const glm::vec3& direction, float maxDistance,
                                            uint32_t layerMask, bool includeTriggers) const {
  return sceneHit(world_.raycast(origin, direction, maxDistance, layerMask, includeTriggers));
}

std::optional<RayHit> PhysicsWorld::sweepSphere(const glm::vec3& from, const glm::vec3& to, float radius,
                                                uint32_t layerMask, bool includeTriggers) const {
  return sceneHit(world_.sweepSphere(from, to, radius, layerMask, includeTriggers));
}

std::optional<RayHit> PhysicsWorld::sceneHit(const std::optional<physics::RayHit>& hit) const {
  if (!hit) return std::nullopt;
  Collider* collider = colliderOf(hit->shape);
  // A shape whose component is gone counts as no hit.
  if (!collider) return std::nullopt;
  RayHit result;
  result.collider = collider;
  result.object = &collider->object();
  auto* entry = static_cast<const ShapeEntry*>(hit->shape->user);
  // The simulation says whether the shape rides on a body; the component for it comes from the
  // shape's entry, as last resolved by syncShape.
  result.rigidBody = hit->body ? entry->rigid : nullptr;
  result.bodyObject = result.rigidBody ? &result.rigidBody->object() : result.object;
  result.point = hit->point;
  result.normal = hit->normal;
  result.distance = hit->distance;
  return result;
}

std::vector<Collider*> PhysicsWorld::overlapSphere(const glm::vec3& centre, float radius, uint32_t layerMask,
                                                   bool includeTriggers) const {
  std::vector<Collider*> found;
  for (physics::Shape* shape : world_.overlapSphere(centre, radius, layerMask, includeTriggers))
    if (Collider* collider = colliderOf(shape)) found.push_back(collider);
  return found;
}

}  // namespace outrider
