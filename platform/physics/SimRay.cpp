// Ray casts. Boxes, spheres and capsules are intersected exactly here: Bullet's
// iterative convex casts miss or wobble by centimetres on large boxes (a long
// road), which a wheel's suspension cannot live with. Meshes and height fields
// use Bullet's exact triangle tests. A ray that starts inside a solid shape
// does not hit it, and triangles are hit from their front side only.

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/physics/BulletGlue.h"

namespace outrider::physics {

namespace {

// Cut-off below which a ray counts as parallel: to a slab in `rayBox`, where it bounds one
// direction component, and to the core in `rayCapsule`, where it bounds a squared length.
constexpr btScalar kParallel = 1e-12f;

// A hit in the leaf's own frame. The frame differs from the world by rotation and offset only, so
// the distance holds in both, while `test` still has to turn the normal.
struct LocalHit {
  btScalar distance;
  btVector3 normal;
};

// Slab test: the ray is inside the box while it is between both faces on all three axes, so entry
// is the latest near crossing. From (-3,0,0) along +x at a box of half size 1, x gives a = 2 and b
// = 4, so the hit is at 2 with normal (-1,0,0).
bool rayBox(const btVector3& o, const btVector3& d, btScalar reach, const btVector3& half, LocalHit& hit) {
  if (std::fabs(o.x()) <= half.x() && std::fabs(o.y()) <= half.y() && std::fabs(o.z()) <= half.z()) return false;
  btScalar nearest = -std::numeric_limits<btScalar>::infinity(), farthest = std::numeric_limits<btScalar>::infinity();
  int axis = -1;
  for (int i = 0; i < 3; ++i) {
    // Dividing by a zero component could give 0/0 when the origin lies on a face plane. A parallel
    // ray either misses the slab for good or is not limited by it.
    if (std::fabs(d[i]) < kParallel) {
      if (std::fabs(o[i]) > half[i]) return false;
      continue;
    }
    btScalar a = (-half[i] - o[i]) / d[i], b = (half[i] - o[i]) / d[i];
    if (a > b) std::swap(a, b);
    if (a > nearest) {
      nearest = a;
      axis = i;
    }
    farthest = std::min(farthest, b);
    // The ray leaves one slab before it enters another, so it is never within all three at once.
    if (nearest > farthest) return false;
  }
  if (axis < 0 || nearest < 0 || nearest > reach) return false;
  hit.distance = nearest;
  hit.normal = btVector3(0, 0, 0);
  hit.normal[axis] = d[axis] > 0 ? -1 : 1;
  return true;
}

// Solves t² + 2bt + c = 0, which needs `d` of unit length. From 3 away, straight at radius 1: b =
// -3, c = 8, disc = 1, so t = 2, the nearer root.
bool raySphere(const btVector3& o, const btVector3& d, btScalar reach, const btVector3& centre, btScalar radius,
               LocalHit& hit) {
  btVector3 from = o - centre;
  btScalar c = from.length2() - radius * radius;
  if (c <= 0) return false;
  btScalar b = from.dot(d), disc = b * b - c;
  // The start is outside by now, so a ray heading away from the centre (b > 0) cannot reach the
  // sphere.
  if (b > 0 || disc < 0) return false;
  btScalar t = -b - std::sqrt(disc);
  if (t < 0 || t > reach) return false;
  hit.distance = t;
  hit.normal = (from + d * t) / radius;
  return true;
}

// Tests the cylindrical side, then a full sphere at each end, and keeps the nearest hit. `half`
// reaches from the middle to a cap's centre, not to the tip.
bool rayCapsule(const btVector3& o, const btVector3& d, btScalar reach, int axis, btScalar half, btScalar radius,
                LocalHit& hit) {
  // Inside when nearer the core segment than the radius.
  btVector3 onAxis(0, 0, 0);
  onAxis[axis] = std::clamp(o[axis], -half, half);
  if ((o - onAxis).length2() <= radius * radius) return false;
  bool found = false;
  // Doubles as the limit for the tests below, so it holds `reach` even on a miss; callers must go
  // by the return value.
  hit.distance = reach;
  btVector3 oFlat = o, dFlat = d;
  oFlat[axis] = 0;
  dFlat[axis] = 0;
  btScalar a = dFlat.length2();
  // A ray along the axis never crosses the side, and a would be a near-zero divisor; only the caps
  // can be hit.
  if (a > kParallel) {
    // The flattened direction is shorter than one unit for a slanted ray, hence the a in the
    // quadratic. With radius 0.5, from 3 away and square to the axis: a = 1, b = -3, c = 8.75,
    // disc = 0.25, t = 2.5.
    btScalar b = oFlat.dot(dFlat), c = oFlat.length2() - radius * radius, disc = b * b - a * c;
    if (disc >= 0) {
      btScalar t = (-b - std::sqrt(disc)) / a;
      btScalar along = o[axis] + d[axis] * t;
      if (t >= 0 && t <= hit.distance && std::fabs(along) <= half) {
        hit.distance = t;
        hit.normal = (oFlat + dFlat * t) / radius;
        found = true;
      }
    }
  }
  // The half of each sphere buried in the cylinder does no harm: a ray getting there has crossed
  // the side earlier, and `raySphere` refuses anything beyond `hit.distance`.
  for (btScalar end : {-half, half}) {
    btVector3 centre(0, 0, 0);
    centre[axis] = end;
    LocalHit cap;
    if (raySphere(o, d, hit.distance, centre, radius, cap)) {
      hit = cap;
      found = true;
    }
  }
  return found;
}

// Visitor handed to the broadphase, which calls `process` for candidate objects. It keeps the
// nearest accepted hit, so the order of the calls matters only for ties.
struct RayWalk : public btBroadphaseRayCallback {
  btVector3 from, direction;
  uint32_t mask;
  bool triggers;
  const btCollisionObject* ignore;
  btScalar best;
  Shape* shape = nullptr;
  btVector3 normal{0, 1, 0};

  RayWalk(const btVector3& origin, const btVector3& unit, btScalar reach, uint32_t layerMask, bool includeTriggers,
          const btCollisionObject* ignoreObject)
      : from(origin), direction(unit), mask(layerMask), triggers(includeTriggers), ignore(ignoreObject), best(reach) {
    // Slab data for the broadphase's own bounds test; a zero component gets a huge inverse in
    // place of a division by zero.
    for (int i = 0; i < 3; ++i) {
      m_rayDirectionInverse[i] = unit[i] == 0 ? btScalar(BT_LARGE_FLOAT) : 1 / unit[i];
      m_signs[i] = m_rayDirectionInverse[i] < 0;
    }
    m_lambda_max = reach;
  }

  bool accepts(const Shape* s) const {
    return s && s->live() && (layerBit(s->layer()) & mask) && (triggers || !s->isTrigger());
  }

  // A body's object is a compound, so its children are filtered one by one, each by the layer of
  // the shape in its user pointer. Other objects carry their shape themselves. Returning true
  // keeps the walk going, since a later object may be nearer.
  bool process(const btBroadphaseProxy* proxy) override {
    auto* object = static_cast<btCollisionObject*>(proxy->m_clientObject);
    int kind = object->getUserIndex();
    if (object == ignore || kind == kQueryObject || (kind == kTriggerObject && !triggers)) return true;
    if (kind == kBodyObject) {
      auto* compound = static_cast<const btCompoundShape*>(object->getCollisionShape());
      for (int i = 0; i < compound->getNumChildShapes(); ++i) {
        const btCollisionShape* child = compound->getChildShape(i);
        auto* owner = static_cast<Shape*>(child->getUserPointer());
        if (accepts(owner)) test(object, child, object->getWorldTransform() * compound->getChildTransform(i), owner);
      }
    } else {
      auto* owner = static_cast<Shape*>(object->getUserPointer());
      if (accepts(owner)) test(object, object->getCollisionShape(), object->getWorldTransform(), owner);
    }
    return true;
  }

  void test(btCollisionObject* object, const btCollisionShape* leaf, const btTransform& place, Shape* owner) {
    btVector3 o = place.invXform(from);
    // The transpose of a rotation is its inverse, so this turns the direction into the leaf's
    // frame and keeps its unit length.
    btVector3 d = place.getBasis().transpose() * direction;
    LocalHit hit{};
    bool found = false;
    switch (leaf->getShapeType()) {
      case BOX_SHAPE_PROXYTYPE:
        found = rayBox(o, d, best, static_cast<const btBoxShape*>(leaf)->getHalfExtentsWithMargin(), hit);
        break;
      case SPHERE_SHAPE_PROXYTYPE:
        found = raySphere(o, d, best, btVector3(0, 0, 0), static_cast<const btSphereShape*>(leaf)->getRadius(), hit);
        break;
      case CAPSULE_SHAPE_PROXYTYPE: {
        auto* capsule = static_cast<const btCapsuleShape*>(leaf);
        found = rayCapsule(o, d, best, capsule->getUpAxis(), capsule->getHalfHeight(), capsule->getRadius(), hit);
        break;
      }
      default:
        triangles(object, leaf, place, owner);
        return;
    }
    // On equal distances the hit found first stays.
    if (!found || hit.distance >= best) return;
    best = hit.distance;
    shape = owner;
    normal = place.getBasis() * hit.normal;
    m_lambda_max = best;
  }

  // Meshes and height fields. Bullet's height-field shortcut does not know
  // alternating diagonals, and without it a ray tests every cell under its
  // bounds, so a long ray over a height field goes a few cells at a time.
  void triangles(btCollisionObject* object, const btCollisionShape* leaf, const btTransform& place, Shape* owner) {
    // A mesh is tested in one go. For a height field with cells 2 wide the piece is 8, so a ray of
    // 100 takes at most 13 pieces.
    btScalar piece = best;
    if (leaf->getShapeType() == TERRAIN_SHAPE_PROXYTYPE) {
      const btVector3& cell = leaf->getLocalScaling();
      piece = std::max(btScalar(4) * std::max(std::fabs(cell.x()), std::fabs(cell.z())), btScalar(0.5));
    }
    // Pieces run outwards from the origin, so the first one with a hit holds the nearest and the
    // loop can stop there.
    for (btScalar start = 0; start < best; start += piece) {
      btScalar end = std::min(start + piece, best);
      btVector3 a = from + direction * start, b = from + direction * end;
      btCollisionWorld::ClosestRayResultCallback result(a, b);
      result.m_flags =
          btTriangleRaycastCallback::kF_FilterBackfaces | btTriangleRaycastCallback::kF_DisableHeightfieldAccelerator;
      btCollisionWorld::rayTestSingle(btTransform(btQuaternion::getIdentity(), a),
                                      btTransform(btQuaternion::getIdentity(), b), object, leaf, place, result);
      if (result.hasHit()) {
        // The fraction counts within the piece: 0.25 of the piece from 8 to 16 is distance 10.
        best = start + result.m_closestHitFraction * (end - start);
        shape = owner;
        normal = result.m_hitNormalWorld.normalized();
        m_lambda_max = best;
        return;
      }
    }
  }
};

}  // namespace

std::optional<RayHit> World::castRay(const glm::vec3& origin, const glm::vec3& direction, float maxDistance,
                                     uint32_t layerMask, bool includeTriggers, const Body* ignore) const {
  float length = glm::length(direction);
  // Written as negated comparisons so that NaN is refused along with zero and negative values.
  if (!(length > 1e-8f) || !(maxDistance > 0.0f)) return std::nullopt;
  // An infinite `maxDistance` is allowed; without the cap, a zero direction component times
  // infinity would make the end point NaN.
  float reach = std::min(maxDistance, 1e6f);
  glm::vec3 unit = direction / length;
  RayWalk walk(toBt(origin), toBt(unit), reach, layerMask, includeTriggers, ignore ? ignore->rigid_.get() : nullptr);
  bullet_->broadphase.rayTest(toBt(origin), toBt(origin + unit * reach), walk);
  if (!walk.shape) return std::nullopt;
  RayHit hit;
  hit.shape = walk.shape;
  hit.body = walk.shape->body();
  hit.distance = walk.best;
  hit.point = origin + unit * hit.distance;
  hit.normal = glm::normalize(toGlm(walk.normal));
  return hit;
}

}  // namespace outrider::physics
