/*
 * Keeps the bodies, shapes and wheels of one physics world, advances them in time and answers
 * touch and overlap questions about them. Created objects live in owning lists; destroying one
 * moves it to a dead list that the next step frees, so pointers in the last events stay valid
 * until then. A step prepares the bodies, solves the wheels, lets Bullet integrate, corrects fast
 * bodies, moves attached triggers and then compares this step's touching pairs with the last
 * step's to make events. Triggers are kept out of Bullet's pair cache and tested through the same
 * collecting code that sphere overlaps use.
 */
#include "platform/physics/SimWorld.h"

#include <algorithm>
#include <cmath>

#include "platform/physics/BulletGlue.h"

namespace outrider::physics {

namespace {

// Children of a body meet other shapes only where the layer matrix says so.
bool childPairAllowed(const btCollisionShape* a, const btCollisionShape* b) {
  auto* sa = static_cast<const Shape*>(a->getUserPointer());
  auto* sb = static_cast<const Shape*>(b->getUserPointer());
  // A child without a Shape behind it has no layer to look up, so its pair is let through.
  if (!sa || !sb) return true;
  return sa->world().layersCollide(sa->layer(), sb->layer());
}

}  // namespace

// The leaf is asked first because a body's object points at its Body, and just the compound's
// child knows which shape was met. The object's pointer is read as a Shape only for the two kinds
// that store one there; for a body that cast would be wrong.
Shape* shapeOf(const btCollisionObjectWrapper* wrapper) {
  if (auto* shape = static_cast<Shape*>(wrapper->getCollisionShape()->getUserPointer())) return shape;
  const btCollisionObject* object = wrapper->getCollisionObject();
  if (object->getUserIndex() == kSolidObject || object->getUserIndex() == kTriggerObject)
    return static_cast<Shape*>(object->getUserPointer());
  return nullptr;
}

bool PairFilter::needBroadphaseCollision(btBroadphaseProxy* a, btBroadphaseProxy* b) const {
  auto* oa = static_cast<const btCollisionObject*>(a->m_clientObject);
  auto* ob = static_cast<const btCollisionObject*>(b->m_clientObject);
  int ka = oa->getUserIndex(), kb = ob->getUserIndex();
  // Triggers are tested afresh each step, queries only ever ask.
  if (ka == kTriggerObject || kb == kTriggerObject || ka == kQueryObject || kb == kQueryObject) return false;
  auto dynamicBody = [](const btCollisionObject* o) {
    return o->getUserIndex() == kBodyObject && !o->isStaticOrKinematicObject();
  };
  // Without a dynamic body on either side, contacts could move nothing, so pairs of scenery and
  // kinematic bodies are dropped here.
  if (!dynamicBody(oa) && !dynamicBody(ob)) return false;
  auto layers = [](const btCollisionObject* o) -> uint32_t {
    if (o->getUserIndex() == kBodyObject) return static_cast<const Body*>(o->getUserPointer())->layerBits_;
    return layerBit(static_cast<const Shape*>(o->getUserPointer())->layer());
  };
  uint32_t la = layers(oa), lb = layers(ob);
  // A coarse test, since a body's bits can cover several layers. A body with children on layers 0
  // and 3 passes against scenery on layer 5 if either layer meets 5; childPairAllowed then turns
  // away the single children that may not.
  for (int i = 0; i < 32; ++i)
    if ((la & (1u << i)) && (world->collisionMask(i) & lb)) return true;
  return false;
}

World::World() : bullet_(std::make_unique<Bullet>()) {
  matrix_.fill(kAllLayers);
  bullet_->filter.world = this;
  bullet_->broadphase.getOverlappingPairCache()->setOverlapFilterCallback(&bullet_->filter);
  // Bullet's own gravity stays at zero because step hands gravity_ to each body in beginStep;
  // setting both would pull twice.
  bullet_->world.setGravity(btVector3(0, 0, 0));
  // Bullet then refreshes the bounds of active objects only, so code that moves a static object
  // has to update its bounds itself.
  bullet_->world.setForceUpdateAllAabbs(false);
  // Moved objects find their new pairs in the step's broadphase pass, not one by one.
  bullet_->broadphase.m_deferedcollide = true;
  // This hook is one global for the whole process, shared by all worlds. That works because the
  // callback finds its world through the shape it is given.
  gCompoundChildShapePairCallback = &childPairAllowed;
}

World::~World() {
  wheels_.clear();
  deadWheels_.clear();
  // Shapes leave before the bodies whose compounds may hold their leaves.
  for (auto& body : bodies_) body->shapes_.clear();
  shapes_.clear();
  deadShapes_.clear();
  bodies_.clear();
  deadBodies_.clear();
}

Body& World::createBody(const glm::vec3& position, const glm::quat& rotation) {
  // Bodies, shapes and wheels draw ids from one counter, so an id is unique across the three kinds
  // and rises with creation.
  bodies_.push_back(std::unique_ptr<Body>(new Body(*this, nextId_++, position, glm::normalize(rotation))));
  return *bodies_.back();
}

void World::destroyBody(Body& body) {
  for (auto& wheel : wheels_)
    if (wheel->body_ == &body) wheel->destroyed_ = true;
  for (size_t i = 0; i < wheels_.size();) {
    if (wheels_[i]->destroyed_) {
      deadWheels_.push_back(std::move(wheels_[i]));
      // The index stays put after an erase, because the next wheel has slid into this slot.
      wheels_.erase(wheels_.begin() + static_cast<long>(i));
    } else {
      ++i;
    }
  }
  // Works on a copy, since attachShape detaches each shape from this body while the loop runs. The
  // shapes outlive the body as unattached ones.
  std::vector<Shape*> attached = body.shapes_;
  for (Shape* shape : attached) attachShape(*shape, nullptr);
  // The flag has to be set before the sync, which decides by the body's state whether it belongs
  // in the Bullet world.
  body.destroyed_ = true;
  body.syncMembership();
  auto it = std::find_if(bodies_.begin(), bodies_.end(), [&](const auto& b) { return b.get() == &body; });
  if (it == bodies_.end()) return;
  deadBodies_.push_back(std::move(*it));
  bodies_.erase(it);
}

Shape& World::createShape(const ShapeGeometry& geometry, Body* body) {
  shapes_.push_back(std::unique_ptr<Shape>(new Shape(*this, nextId_++, geometry, body)));
  Shape& shape = *shapes_.back();
  if (geometry.kind == ShapeKind::HeightField) ++heightFields_;
  shape.syncMembership();
  if (body) body->attach(shape);
  return shape;
}

void World::destroyShape(Shape& shape) {
  shape.destroyed_ = true;
  shape.syncMembership();
  if (shape.body_) shape.body_->detach(shape);
  auto it = std::find_if(shapes_.begin(), shapes_.end(), [&](const auto& s) { return s.get() == &shape; });
  if (it == shapes_.end()) return;
  // Counted down only once the shape is found in the live list, so a second destroy before the
  // next step does not count it twice.
  if (shape.geometry_.kind == ShapeKind::HeightField) --heightFields_;
  deadShapes_.push_back(std::move(*it));
  shapes_.erase(it);
}

void World::attachShape(Shape& shape, Body* body) {
  if (shape.body_ == body) return;
  // The object must leave the Bullet world before it is freed below, or Bullet would keep a
  // dangling pointer to it.
  if (shape.object_ && shape.inWorld_) {
    bullet_->world.removeCollisionObject(shape.object_.get());
    shape.inWorld_ = false;
  }
  shape.object_.reset();
  Body* old = shape.body_;
  // Cleared before the old body detaches the shape and set to the new body only afterwards, so the
  // detach sees a shape that already belongs to nobody.
  shape.body_ = nullptr;
  if (old) old->detach(shape);
  shape.body_ = body;
  shape.syncMembership();
  if (body) body->attach(shape);
}

Wheel& World::createWheel(Body& body) {
  wheels_.push_back(std::unique_ptr<Wheel>(new Wheel(*this, nextId_++, body)));
  return *wheels_.back();
}

void World::destroyWheel(Wheel& wheel) {
  auto it = std::find_if(wheels_.begin(), wheels_.end(), [&](const auto& w) { return w.get() == &wheel; });
  if (it == wheels_.end()) return;
  (*it)->destroyed_ = true;
  deadWheels_.push_back(std::move(*it));
  wheels_.erase(it);
}

bool World::layersCollide(int a, int b) const {
  if (a < 0 || a >= 32 || b < 0 || b >= 32) return false;
  return (matrix_[static_cast<size_t>(a)] >> b) & 1u;
}

uint32_t World::collisionMask(int layer) const {
  if (layer < 0 || layer >= 32) return 0u;
  return matrix_[static_cast<size_t>(layer)];
}

void World::setLayersCollide(int a, int b, bool collide) {
  // The range check also guards the shifts below, which are undefined for 32 and more. An
  // unchanged setting returns early to spare the costly refilter. Both directions are written,
  // which keeps the matrix symmetric.
  if (a < 0 || a >= 32 || b < 0 || b >= 32 || layersCollide(a, b) == collide) return;
  auto set = [&](int x, int y) {
    if (collide)
      matrix_[static_cast<size_t>(x)] |= 1u << y;
    else
      matrix_[static_cast<size_t>(x)] &= ~(1u << y);
  };
  set(a, b);
  set(b, a);
  refilterAll();
}

// Bullet asks the pair filter when a pair is formed, not again while it lasts. Renewing each
// object's proxy drops its cached pairs, so they are formed anew under the changed matrix.
void World::refilterAll() {
  auto& objects = bullet_->world.getCollisionObjectArray();
  for (int i = 0; i < objects.size(); ++i) bullet_->world.refreshBroadphaseProxy(objects[i]);
}

void World::step(float dt) {
  // The last step's events can be read until here. They and the dead objects go together, even
  // when the step then returns for a zero, negative or NaN dt.
  events_.clear();
  deadBodies_.clear();
  deadShapes_.clear();
  deadWheels_.clear();
  if (!(dt > 0.0f)) return;
  lastDt_ = dt;

  for (auto& body : bodies_) body->beginStep(dt, gravity_);

  // Wheels body by body. The tyres push first, with loads estimated from the
  // suspension; the suspension then answers everything, including the pitch
  // the tyres gave, so the next step's tyres see a settled body.
  std::vector<Wheel*>& touching = touching_;
  // The first wheel of a body handles all of that body's wheels. With owners A, B, A, B, index 0
  // does wheels 0 and 2, index 1 does 1 and 3, and the last two are skipped.
  for (size_t i = 0; i < wheels_.size(); ++i) {
    Body* body = wheels_[i]->body_;
    bool first = std::none_of(wheels_.begin(), wheels_.begin() + static_cast<long>(i),
                              [&](const auto& w) { return w->body_ == body; });
    if (!first) continue;
    touching.clear();
    for (size_t j = i; j < wheels_.size(); ++j)
      if (wheels_[j]->body_ == body && wheels_[j]->cast()) touching.push_back(wheels_[j].get());
    // This solve only records each touching wheel's load, which applyTyre needs to size its
    // friction.
    Wheel::solveSuspension(touching, dt, false, suspension_);
    // Runs over wheels in the air too, so that their spin still follows motor and brake.
    for (size_t j = i; j < wheels_.size(); ++j)
      if (wheels_[j]->body_ == body) wheels_[j]->applyTyre(dt);
    Wheel::solveSuspension(touching, dt, true, suspension_);
  }

  for (auto& body : bodies_) {
    body->applyDrag(dt);
    body->applyFreezes();
  }
  // One entry per body in list order, including bodies that need no sweep, because sweepFastBodies
  // matches starts to bodies by index.
  if (sweptBodies_) {
    sweepStarts_.clear();
    for (auto& body : bodies_) sweepStarts_.push_back(body->sweepCentre());
  }
  // With zero allowed sub-steps Bullet takes a single step of dt itself instead of accumulating
  // time into fixed ones.
  bullet_->world.stepSimulation(dt, 0, dt);
  if (sweptBodies_) {
    // The sweep goes first, so the height field check judges the pose a body was set back to.
    sweepFastBodies(sweepStarts_);
    keepAboveHeightFields();
  }
  // Repeated because the solve and the corrections above change velocities and poses after the
  // first pass.
  for (auto& body : bodies_) body->applyFreezes();

  // An attached trigger has its own object that Bullet does not carry along with the body. It must
  // be moved before the trigger test, or it would be tested at last step's pose.
  for (auto& shape : shapes_)
    if (shape->body_ && shape->object_ && shape->inWorld_) shape->placeStandalone();
  updateTriggers();
}

namespace {

// Which objects may count for a query (a trigger, or a plain question when `trigger` is null).
bool worthTesting(const btCollisionObject* other, const btCollisionObject* self, const Shape* trigger) {
  if (other == self || other->getUserIndex() == kQueryObject) return false;
  // A body's triggers never report the body itself.
  if (trigger && trigger->body() && other->getUserPointer() == trigger->body()) return false;
  // Static triggers never report static scenery: skip the narrow test.
  if (trigger && !trigger->body() && other->getUserIndex() != kBodyObject &&
      !static_cast<const Shape*>(other->getUserPointer())->body())
    return false;
  return true;
}

struct Candidates : public btBroadphaseAabbCallback {
  std::vector<const btCollisionObject*>& objects;
  explicit Candidates(std::vector<const btCollisionObject*>& out) : objects(out) {}
  bool process(const btBroadphaseProxy* proxy) override {
    objects.push_back(static_cast<const btCollisionObject*>(proxy->m_clientObject));
    return true;
  }
};

struct PairContacts : public btCollisionWorld::ContactResultCallback {
  const btCollisionObject* self;
  std::vector<Shape*>& found;
  PairContacts(const btCollisionObject* query, std::vector<Shape*>& out) : self(query), found(out) {}
  btScalar addSingleResult(btManifoldPoint& point, const btCollisionObjectWrapper* a, int, int,
                           const btCollisionObjectWrapper* b, int, int) override {
    // Bullet also reports points that are close but still apart, with a positive distance; exactly
    // zero counts as touching.
    if (point.getDistance() > 0.0f) return 0.0f;
    // Bullet may hand over the two objects in either order, so the query is recognised by its
    // address.
    const btCollisionObjectWrapper* other = a->getCollisionObject() == self ? b : a;
    // A shape is added once per contact point, so callers must remove duplicates.
    if (Shape* shape = shapeOf(other)) found.push_back(shape);
    return 0.0f;
  }
};

// Finds which part of the triangle the point lies nearest to, testing corners and edges before the
// face. The dot products of one test are reused by the next, so the order matters.
btVector3 closestOnTriangle(const btVector3& p, const btVector3& a, const btVector3& b, const btVector3& c) {
  btVector3 ab = b - a, ac = c - a, ap = p - a;
  btScalar d1 = ab.dot(ap), d2 = ac.dot(ap);
  if (d1 <= 0 && d2 <= 0) return a;
  btVector3 bp = p - b;
  btScalar d3 = ab.dot(bp), d4 = ac.dot(bp);
  if (d3 >= 0 && d4 <= d3) return b;
  btScalar vc = d1 * d4 - d3 * d2;
  // Nearest to edge ab. For a (0,0,0), b (4,0,0), c (0,4,0) and p (2,-1,0), d1 is 8 and d3 is -8,
  // so the share is 8/16 and the result (2,0,0).
  if (vc <= 0 && d1 >= 0 && d3 <= 0) return a + ab * (d1 / (d1 - d3));
  btVector3 cp = p - c;
  btScalar d5 = ab.dot(cp), d6 = ac.dot(cp);
  if (d6 >= 0 && d5 <= d6) return c;
  btScalar vb = d5 * d2 - d1 * d6;
  if (vb <= 0 && d2 >= 0 && d6 <= 0) return a + ac * (d2 / (d2 - d6));
  btScalar va = d3 * d6 - d5 * d4;
  if (va <= 0 && (d4 - d3) >= 0 && (d5 - d6) >= 0) return b + (c - b) * ((d4 - d3) / ((d4 - d3) + (d5 - d6)));
  // Above the face, the areas become weights. With the same triangle and p (1,1,3), va is 128 and
  // vb and vc are 64 each, so ab and ac each count a quarter, giving (1,1,0).
  btScalar denominator = 1 / (va + vb + vc);
  return a + ab * (vb * denominator) + ac * (vc * denominator);
}

// Whether a convex shape touches any triangle of a mesh or height field: stops
// at the first, and makes no collision algorithm per triangle.
struct FirstTouch : public btTriangleCallback {
  const btConvexShape* convex;
  btTransform placement;  // the convex shape in the concave shape's frame
  bool sphere;
  btScalar radius = 0;
  bool touching = false;

  void processTriangle(btVector3* t, int, int) override {
    // Bullet keeps calling for the remaining triangles, so after a hit they are passed over
    // cheaply.
    if (touching) return;
    if (sphere) {
      btVector3 centre = placement.getOrigin();
      touching = (closestOnTriangle(centre, t[0], t[1], t[2]) - centre).length2() <= radius * radius;
      return;
    }
    btTriangleShape triangle(t[0], t[1], t[2]);
    // Bullet's default margin would thicken the triangle and report a touch too early.
    triangle.setMargin(0);
    btVoronoiSimplexSolver simplex;
    btGjkEpaPenetrationDepthSolver penetration;
    btGjkPairDetector detector(convex, &triangle, &simplex, &penetration);
    struct Nearest : public btDiscreteCollisionDetectorInterface::Result {
      // Starts huge, so a detector that reports no point reads as not touching. Overlap is
      // reported as a negative distance.
      btScalar distance = BT_LARGE_FLOAT;
      void setShapeIdentifiersA(int, int) override {}
      void setShapeIdentifiersB(int, int) override {}
      void addContactPoint(const btVector3&, const btVector3&, btScalar depth) override {
        distance = std::min(distance, depth);
      }
    } nearest;
    btGjkPairDetector::ClosestPointInput input;
    // The triangle's corners are already in the concave shape's frame, so only the convex shape
    // needs a transform.
    input.m_transformA = placement;
    input.m_transformB.setIdentity();
    detector.getClosestPoints(input, nearest, nullptr);
    touching = nearest.distance <= 0;
  }
};

bool touchesConcave(const btCollisionObject* query, const btCollisionObject* scenery) {
  auto* convex = dynamic_cast<const btConvexShape*>(query->getCollisionShape());
  auto* concave = dynamic_cast<const btConcaveShape*>(scenery->getCollisionShape());
  // A query that is not convex counts as not touching.
  if (!convex || !concave) return false;
  FirstTouch touch;
  touch.convex = convex;
  // Takes the query into the scenery's frame: unrotated scenery at x 10 and a query at x 12 give
  // an x of 2. The bounds below are taken there as well, and limit which triangles are visited.
  touch.placement = scenery->getWorldTransform().inverse() * query->getWorldTransform();
  touch.sphere = convex->getShapeType() == SPHERE_SHAPE_PROXYTYPE;
  if (touch.sphere) touch.radius = static_cast<const btSphereShape*>(convex)->getRadius();
  btVector3 low, high;
  convex->getAabb(touch.placement, low, high);
  concave->processAllTriangles(&touch, low, high);
  return touch.touching;
}

}  // namespace

// Appends raw hits to found, with duplicates and without looking at layers or whether a shape is
// live; callers filter. The candidate list is a shared buffer despite the const, so two calls on
// one world must not overlap. For an unattached trigger, movers_ must have been filled first.
void World::collectTouching(btCollisionObject* query, const Shape* trigger, std::vector<Shape*>& found) const {
  btVector3 low, high;
  query->getCollisionShape()->getAabb(query->getWorldTransform(), low, high);
  Candidates candidates(candidates_);
  candidates.objects.clear();
  if (trigger && !trigger->body()) {
    // A trigger in the scenery hears only bodies and the triggers on them: those
    // few are tested against their broadphase volumes, as the broadphase would,
    // instead of walking all the scenery in it for every trigger.
    const btDbvtVolume bounds = btDbvtVolume::FromMM(low, high);
    for (const btCollisionObject* object : movers_) {
      auto* proxy = static_cast<const btDbvtProxy*>(object->getBroadphaseHandle());
      if (proxy && Intersect(proxy->leaf->volume, bounds)) candidates.objects.push_back(object);
    }
  } else {
    bullet_->broadphase.aabbTest(low, high, candidates);
  }
  bool queryConcave = query->getCollisionShape()->isConcave();
  for (const btCollisionObject* other : candidates.objects) {
    if (!worthTesting(other, query, trigger)) continue;
    if (other->getCollisionShape()->isConcave()) {
      // Scenery meshes: one touching triangle is enough (two meshes never touch).
      if (!queryConcave && touchesConcave(query, other)) found.push_back(static_cast<Shape*>(other->getUserPointer()));
      continue;
    }
    PairContacts contacts(query, found);
    bullet_->world.contactPairTest(query, const_cast<btCollisionObject*>(other), contacts);
  }
}

namespace {}  // namespace

void World::updateTriggers() {
  std::vector<TouchingPair>& current = touchingPairs_;
  std::vector<Shape*>& found = touchingShapes_;
  current.clear();
  // What a trigger in the scenery can hear.
  movers_.clear();
  for (const auto& body : bodies_)
    if (body->inWorld_) movers_.push_back(body->rigid_.get());
  for (const auto& shape : shapes_)
    if (shape->body_ && shape->object_ && shape->inWorld_) movers_.push_back(shape->object_.get());
  for (auto& owned : shapes_) {
    Shape* trigger = owned.get();
    if (!trigger->trigger_ || !trigger->inWorld_) continue;
    found.clear();
    collectTouching(trigger->object_.get(), trigger, found);
    for (Shape* other : found) {
      if (other == trigger || !other->live()) continue;
      // Static scenery never triggers against static scenery, nor a body against itself.
      if (!trigger->body_ && !other->body_) continue;
      // A body's trigger may touch that body's other triggers, which worthTesting lets through
      // because their objects point at shapes.
      if (trigger->body_ && trigger->body_ == other->body_) continue;
      if (!layersCollide(trigger->layer_, other->layer_)) continue;
      Shape* first = trigger;
      Shape* second = other;
      // Two triggers find each other, and ordering them by id makes both finds the same pair: 3
      // and 7 give key (3 << 32) | 7 from either side. Against a solid shape the trigger stays
      // first, whatever the ids.
      if (other->trigger_ && other->id_ < trigger->id_) std::swap(first, second);
      current.push_back({(uint64_t(first->id_) << 32) | second->id_, first, second});
    }
  }
  auto byKey = [](const TouchingPair& a, const TouchingPair& b) { return a.key < b.key; };
  auto sameKey = [](const TouchingPair& a, const TouchingPair& b) { return a.key == b.key; };
  // Sorting brings duplicates together for unique, orders the events by creation, and leaves the
  // keys sorted as next step's binary search requires.
  std::sort(current.begin(), current.end(), byKey);
  current.erase(std::unique(current.begin(), current.end(), sameKey), current.end());
  std::vector<uint64_t>& keys = lastPairs_;
  keys.clear();
  for (const TouchingPair& pair : current) {
    // pairs_ still holds the last step's keys. A pair that parted drops out without an event here,
    // and touching again later counts as a new Enter.
    bool known = std::binary_search(pairs_.begin(), pairs_.end(), pair.key);
    events_.push_back({known ? TriggerEvent::Kind::Stay : TriggerEvent::Kind::Enter, pair.trigger, pair.other});
    keys.push_back(pair.key);
  }
  // Swapping keeps both buffers' memory for reuse; the old keys are cleared at the next update.
  pairs_.swap(keys);
}

std::optional<RayHit> World::raycast(const glm::vec3& origin, const glm::vec3& direction, float maxDistance,
                                     uint32_t layerMask, bool includeTriggers) const {
  return castRay(origin, direction, maxDistance, layerMask, includeTriggers, nullptr);
}

std::vector<Shape*> World::overlapSphere(const glm::vec3& center, float radius, uint32_t layerMask,
                                         bool includeTriggers) const {
  std::vector<Shape*> result;
  // Written this way round so that a NaN radius is refused along with negative ones; zero is
  // allowed and raised to a tiny sphere.
  if (!(radius >= 0.0f)) return result;
  btSphereShape sphere(std::max(radius, 1e-4f));
  // Lives on the stack and is not added to the world; its kind makes the filters ignore it as a
  // target.
  btCollisionObject query;
  query.setCollisionShape(&sphere);
  query.setUserIndex(kQueryObject);
  query.setWorldTransform(btTransform(btQuaternion::getIdentity(), toBt(center)));
  std::vector<Shape*> found;
  collectTouching(&query, nullptr, found);
  for (Shape* shape : found)
    if (shape->live() && (layerBit(shape->layer()) & layerMask) && (includeTriggers || !shape->isTrigger()))
      result.push_back(shape);
  // Ordering by id gives callers a repeatable order and places duplicates side by side for unique.
  std::sort(result.begin(), result.end(), [](const Shape* a, const Shape* b) { return a->id() < b->id(); });
  result.erase(std::unique(result.begin(), result.end()), result.end());
  return result;
}

}  // namespace outrider::physics
