// Swept tests: a sphere moved along a segment, for projectiles and for bodies
// that move more than their own thickness in one step (which the discrete
// contact solve would let through a thin wall, a slope or a height field).

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/physics/BulletGlue.h"

namespace outrider::physics {

namespace {

// Bodies slower than this fraction of their thickness per step are left to
// the contact solve alone.
constexpr float kSweptShare = 0.5f;
// A swept body stops this far short of what it hit, so the next step's
// contacts find it touching rather than inside.
constexpr float kSkin = 0.01f;

// A body reaching further than this into a height field has gone into it
// (nothing rides under a height field): it is lifted back to this depth.
constexpr float kFieldDepth = 0.05f;

// The surface height of a height field at a point of its own frame, cells
// split along alternating diagonals as the collision shape is; false off the grid.
bool fieldHeight(const ShapeGeometry& g, float x, float z, float& height) {
  if (!g.grid) return false;
  const HeightGrid& grid = *g.grid;
  const float cx = grid.cellSize.x * g.scale.x, cz = grid.cellSize.y * g.scale.z;
  if (grid.columns < 2 || grid.rows < 2 || !(cx > 0.0f) || !(cz > 0.0f) ||
      grid.heights.size() != static_cast<size_t>(grid.columns) * static_cast<size_t>(grid.rows))
    return false;
  const float u = (x - g.center.x) / cx, v = (z - g.center.z) / cz;
  if (!(u >= 0.0f) || !(v >= 0.0f) || u > grid.columns - 1 || v > grid.rows - 1) return false;
  const int c = std::min(static_cast<int>(u), grid.columns - 2), r = std::min(static_cast<int>(v), grid.rows - 2);
  const float fu = u - c, fv = v - r;
  auto at = [&](int dc, int dr) { return grid.heights[static_cast<size_t>((r + dr) * grid.columns + c + dc)]; };
  const float h00 = at(0, 0), h10 = at(1, 0), h01 = at(0, 1), h11 = at(1, 1);
  float h;
  if ((c + r) % 2 == 0)
    h = fu >= fv ? h00 + fu * (h10 - h00) + fv * (h11 - h10) : h00 + fv * (h01 - h00) + fu * (h11 - h01);
  else
    h = fu + fv <= 1.0f ? h00 + fu * (h10 - h00) + fv * (h01 - h00)
                        : h11 + (1.0f - fu) * (h01 - h11) + (1.0f - fv) * (h10 - h11);
  height = g.center.y + h * g.scale.y;
  return true;
}

struct SweepFilter : public btCollisionWorld::ConvexResultCallback {
  uint32_t mask;
  bool triggers;
  const btCollisionObject* ignore;
  Shape* shape = nullptr;
  btVector3 normal{0, 1, 0};
  btVector3 point{0, 0, 0};

  SweepFilter(uint32_t layerMask, bool includeTriggers, const btCollisionObject* ignoreObject)
      : mask(layerMask), triggers(includeTriggers), ignore(ignoreObject) {}

  bool accepts(const Shape* s) const {
    return s && s->live() && (layerBit(s->layer()) & mask) && (triggers || !s->isTrigger());
  }

  bool needsCollision(btBroadphaseProxy* proxy) const override {
    auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
    int kind = object->getUserIndex();
    if (object == ignore || kind == kQueryObject) return false;
    return kind != kTriggerObject || triggers;
  }

  btScalar addSingleResult(btCollisionWorld::LocalConvexResult& result, bool normalInWorldSpace) override {
    const btCollisionObject* object = result.m_hitCollisionObject;
    Shape* owner = nullptr;
    if (object->getUserIndex() == kBodyObject) {
      auto* compound = static_cast<const btCompoundShape*>(object->getCollisionShape());
      int child = result.m_localShapeInfo ? result.m_localShapeInfo->m_triangleIndex : -1;
      if (child >= 0 && child < compound->getNumChildShapes())
        owner = static_cast<Shape*>(compound->getChildShape(child)->getUserPointer());
    } else {
      owner = static_cast<Shape*>(object->getUserPointer());
    }
    if (!accepts(owner)) return m_closestHitFraction;
    m_closestHitFraction = result.m_hitFraction;
    shape = owner;
    normal = normalInWorldSpace ? result.m_hitNormalLocal
                                : object->getWorldTransform().getBasis() * result.m_hitNormalLocal;
    point = result.m_hitPointLocal;
    return result.m_hitFraction;
  }
};

}  // namespace

std::optional<RayHit> World::sweepSphere(const glm::vec3& from, const glm::vec3& to, float radius,
                                         uint32_t layerMask, bool includeTriggers) const {
  return castSphere(from, to, radius, layerMask, includeTriggers, nullptr);
}

std::optional<RayHit> World::castSphere(const glm::vec3& from, const glm::vec3& to, float radius,
                                        uint32_t layerMask, bool includeTriggers, const Body* ignore) const {
  float length = glm::length(to - from);
  if (!(length > 1e-6f) || !(radius >= 0.0f) || !std::isfinite(length)) return std::nullopt;
  btSphereShape sphere(std::max(radius, 1e-3f));
  SweepFilter filter(layerMask, includeTriggers, ignore ? ignore->rigid_.get() : nullptr);
  btTransform start(btQuaternion::getIdentity(), toBt(from)), end(btQuaternion::getIdentity(), toBt(to));
  bullet_->world.convexSweepTest(&sphere, start, end, filter, 0);
  if (!filter.shape) return std::nullopt;
  RayHit hit;
  hit.shape = filter.shape;
  hit.body = filter.shape->body();
  hit.distance = filter.m_closestHitFraction * length;
  hit.point = toGlm(filter.point);
  glm::vec3 normal = toGlm(filter.normal);
  hit.normal = glm::dot(normal, normal) > 1e-12f ? glm::normalize(normal) : -(to - from) / length;
  return hit;
}

namespace {

// The points of a body's solid shapes that could reach into the ground: box
// corners, and the bottoms of spheres and capsules (below their centres along
// `down`), in world space.
void lowPoints(const Body& body, const glm::vec3& down, std::vector<glm::vec3>& out) {
  out.clear();
  const glm::vec3 origin = body.position();
  const glm::quat turn = body.rotation();
  for (const Shape* shape : body.shapes()) {
    if (!shape->live() || shape->isTrigger()) continue;
    const ShapeGeometry& g = shape->geometry();
    const glm::quat q = turn * shape->rotation();
    const glm::vec3 centre = origin + turn * shape->position() + q * g.center;
    if (g.kind == ShapeKind::Box) {
      const glm::vec3 half = g.size * 0.5f;
      for (int corner = 0; corner < 8; ++corner)
        out.push_back(centre + q * glm::vec3(corner & 1 ? half.x : -half.x, corner & 2 ? half.y : -half.y,
                                             corner & 4 ? half.z : -half.z));
    } else if (g.kind == ShapeKind::Sphere) {
      out.push_back(centre + down * g.radius);
    } else if (g.kind == ShapeKind::Capsule) {
      glm::vec3 axis(0.0f);
      axis[std::clamp(g.axis, 0, 2)] = std::max(g.height * 0.5f - g.radius, 0.0f);
      out.push_back(centre + q * axis + down * g.radius);
      out.push_back(centre - q * axis + down * g.radius);
    }
  }
}

}  // namespace

void World::keepAboveHeightFields() {
  std::vector<glm::vec3> points;
  for (auto& owned : shapes_) {
    const Shape& field = *owned;
    if (field.geometry_.kind != ShapeKind::HeightField || field.body_ || field.trigger_ || !field.live()) continue;
    const glm::quat toField = glm::inverse(field.rotation_);
    const glm::vec3 up = field.rotation_ * glm::vec3(0.0f, 1.0f, 0.0f);
    for (auto& held : bodies_) {
      Body& body = *held;
      if (!body.dynamic() || !body.inWorld_) continue;
      if (!(body.layerBits_ & collisionMask(field.layer_))) continue;
      lowPoints(body, -up, points);
      float lift = 0.0f;
      for (const glm::vec3& point : points) {
        const glm::vec3 local = toField * (point - field.position_);
        float surface = 0.0f;
        if (fieldHeight(field.geometry_, local.x, local.z, surface)) lift = std::max(lift, surface - local.y);
      }
      // The contact solve keeps what touches a little inside; deeper than that has gone in.
      lift -= kFieldDepth;
      if (lift <= 0.0f) continue;
      body.placeCompound(body.position() + up * lift, body.rotation(), true);
      const glm::vec3 velocity = body.velocity();
      const float into = glm::dot(velocity, up);
      if (into < 0.0f) body.rigid_->setLinearVelocity(toBt(velocity - up * into));
    }
  }
}

void World::sweepFastBodies(const std::vector<glm::vec3>& before) {
  for (size_t i = 0; i < bodies_.size() && i < before.size(); ++i) {
    Body& body = *bodies_[i];
    if (!body.dynamic() || !body.inWorld_ || !(body.sweepRadius_ > 0.0f)) continue;
    glm::vec3 after = body.sweepCentre();
    glm::vec3 motion = after - before[i];
    float travelled = glm::length(motion);
    if (!(travelled > kSweptShare * body.sweepRadius_)) continue;
    uint32_t mask = 0;
    for (int layer = 0; layer < 32; ++layer)
      if (body.layerBits_ & (1u << layer)) mask |= collisionMask(layer);
    auto hit = castSphere(before[i], after, body.sweepRadius_, mask, false, &body);
    // A sweep that starts touching is the contact solve's business.
    if (!hit || hit->distance <= 0.0f) continue;
    glm::vec3 direction = motion / travelled;
    if (glm::dot(hit->normal, direction) >= 0.0f) continue;
    float allowed = std::max(hit->distance - kSkin, 0.0f);
    body.placeCompound(body.position() - direction * (travelled - allowed), body.rotation(), true);
    glm::vec3 velocity = body.velocity();
    float into = glm::dot(velocity, hit->normal);
    if (into < 0.0f) body.rigid_->setLinearVelocity(toBt(velocity - hit->normal * into));
  }
}

}  // namespace outrider::physics
