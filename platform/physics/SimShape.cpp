/*
 * Builds the Bullet leaf for a collision shape and keeps the shape's place in the world up to
 * date. Enabled boxes, spheres and capsules that belong to a body and are not triggers go into
 * that body's compound; triggers, meshes, height fields and shapes without a body get a static
 * collision object of their own. Changes of geometry or trigger state follow one order: take the
 * object out of the world and drop it, change the state, call `syncMembership`, then have the body
 * rebuild its compound.
 */
#include "platform/physics/SimShape.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/physics/BulletGlue.h"

namespace outrider::physics {

namespace {

// Floor for half sizes and radii, so a zero size still gives a shape with some extent.
constexpr float kTiny = 1e-4f;
constexpr float kDefaultMargin = 0.04f;

bool isSolidKind(ShapeKind kind) {
  return kind == ShapeKind::Box || kind == ShapeKind::Sphere || kind == ShapeKind::Capsule;
}

}  // namespace

// Builds the leaf only; the shape enters the world with a later `syncMembership`.
Shape::Shape(World& world, uint32_t id, const ShapeGeometry& geometry, Body* body)
    : world_(&world), id_(id), geometry_(geometry), body_(body) {
  buildLeaf();
}

// Bullet's world holds a plain pointer to the object, so it must be taken out before `object_`
// frees it.
Shape::~Shape() {
  if (object_ && inWorld_) world_->bullet().world.removeCollisionObject(object_.get());
}

bool Shape::live() const { return !destroyed_ && enabled_ && (body_ == nullptr || body_->active()); }

bool Shape::standalone() const { return body_ == nullptr || trigger_ || !isSolidKind(geometry_.kind); }

bool Shape::solidChild() const { return !standalone(); }

// The leaf goes first because a mesh leaf points into `meshInterface_`, which points into
// `meshIndices_`. On unusable mesh or grid data `leaf_` stays null, and the shape gets no object
// of its own.
void Shape::buildLeaf() {
  leaf_.reset();
  meshInterface_.reset();
  meshIndices_.clear();
  // Where the leaf's origin lies in the shape's frame. A height field adds half its extent: 5
  // columns of cell size 2 at scale 1 span 8, so x grows by 4.
  leafOffset_ = geometry_.center;
  const ShapeGeometry& g = geometry_;
  switch (g.kind) {
    case ShapeKind::Box: {
      glm::vec3 half = glm::max(glm::abs(g.size) * 0.5f, glm::vec3(kTiny));
      auto box = std::make_unique<btBoxShape>(toBt(half));
      // Bullet keeps the margin inside the box; small boxes need a smaller one.
      float smallest = std::min(half.x, std::min(half.y, half.z));
      // A half size of 0.05 gives margin 0.01; from 0.2 upwards the default 0.04 applies.
      box->setMargin(std::min(kDefaultMargin, smallest * 0.2f));
      leaf_ = std::move(box);
      break;
    }
    case ShapeKind::Sphere:
      leaf_ = std::make_unique<btSphereShape>(std::max(std::fabs(g.radius), kTiny));
      break;
    case ShapeKind::Capsule: {
      float radius = std::max(std::fabs(g.radius), kTiny);
      // The height includes both caps: height 2 with radius 0.5 leaves 1 between the centres. A
      // height below twice the radius gives 0, in effect a sphere.
      float between = std::max(std::fabs(g.height) - 2.0f * radius, 0.0f);  // between the cap centres
      if (g.axis == 0)
        leaf_ = std::make_unique<btCapsuleShapeX>(radius, between);
      else if (g.axis == 2)
        leaf_ = std::make_unique<btCapsuleShapeZ>(radius, between);
      else
        leaf_ = std::make_unique<btCapsuleShape>(radius, between);
      break;
    }
    case ShapeKind::Mesh: {
      if (!g.mesh) break;
      const auto& vertices = g.mesh->vertices;
      const auto& indices = g.mesh->indices;
      // Triangles naming a vertex that does not exist are dropped, not trusted.
      for (size_t i = 0; i + 2 < indices.size(); i += 3) {
        if (indices[i] < vertices.size() && indices[i + 1] < vertices.size() && indices[i + 2] < vertices.size()) {
          meshIndices_.push_back(static_cast<int>(indices[i]));
          meshIndices_.push_back(static_cast<int>(indices[i + 1]));
          meshIndices_.push_back(static_cast<int>(indices[i + 2]));
        }
      }
      // Past this check at least one index was valid, so `vertices[0]` below exists.
      if (meshIndices_.empty()) break;
      // Bullet reads indices and vertices in place, so neither array may move or be freed while
      // the leaf lives.
      meshInterface_ = std::make_unique<btTriangleIndexVertexArray>(
          static_cast<int>(meshIndices_.size() / 3), meshIndices_.data(), static_cast<int>(3 * sizeof(int)),
          static_cast<int>(vertices.size()), const_cast<btScalar*>(&vertices[0].x),
          static_cast<int>(sizeof(glm::vec3)));
      auto mesh = std::make_unique<btBvhTriangleMeshShape>(meshInterface_.get(), true, true);
      mesh->setLocalScaling(toBt(g.scale));
      leaf_ = std::move(mesh);
      break;
    }
    case ShapeKind::HeightField: {
      if (!g.grid) break;
      const HeightGrid& grid = *g.grid;
      if (grid.columns < 2 || grid.rows < 2 || !(grid.cellSize.x > 0.0f) || !(grid.cellSize.y > 0.0f) ||
          grid.heights.size() != static_cast<size_t>(grid.columns) * static_cast<size_t>(grid.rows))
        break;
      // The checks above ensure at least four heights, so both iterators can be dereferenced. The
      // heights, too, are read in place by Bullet.
      auto [low, high] = std::minmax_element(grid.heights.begin(), grid.heights.end());
      float minHeight = *low, maxHeight = *high;
      auto field = std::make_unique<btHeightfieldTerrainShape>(grid.columns, grid.rows, grid.heights.data(), minHeight,
                                                               maxHeight, 1, false);
      // Cells split along alternating diagonals, as drawn terrain is.
      field->setUseDiamondSubdivision(true);
      field->setLocalScaling(btVector3(grid.cellSize.x * g.scale.x, g.scale.y, grid.cellSize.y * g.scale.z));
      // Bullet centres the field on its bounds; ours starts at the frame's origin.
      leafOffset_ +=
          glm::vec3((grid.columns - 1) * grid.cellSize.x * g.scale.x * 0.5f, (minHeight + maxHeight) * 0.5f * g.scale.y,
                    (grid.rows - 1) * grid.cellSize.y * g.scale.z * 0.5f);
      leaf_ = std::move(field);
      break;
    }
  }
  // Lets a ray that meets this leaf inside a compound find the owning shape.
  if (leaf_) leaf_->setUserPointer(this);
}

// With a body, the stored pose is relative to the body's origin; without one it is the world pose.
glm::vec3 Shape::worldPosition() const {
  if (!body_) return position_;
  return body_->position() + body_->rotation() * position_;
}

glm::quat Shape::worldRotation() const {
  if (!body_) return rotation_;
  return body_->rotation() * rotation_;
}

void Shape::placeStandalone() {
  if (!object_) return;
  glm::quat rotation = worldRotation();
  glm::vec3 origin = worldPosition() + rotation * leafOffset_;
  object_->setWorldTransform(toBt(origin, rotation));
  if (inWorld_) world_->bullet().world.updateSingleAabb(object_.get());
}

// Brings the Bullet object in line with the current state: made and added when wanted, removed and
// freed when not. Repeated calls are harmless, so setters call it after a change.
void Shape::syncMembership() {
  auto& bw = world_->bullet().world;
  bool want = live() && hasLeaf() && standalone();
  if (want && !object_) {
    object_ = std::make_unique<btCollisionObject>();
    object_->setCollisionShape(leaf_.get());
    object_->setUserPointer(this);
  }
  if (object_) {
    object_->setUserIndex(trigger_ ? kTriggerObject : kSolidObject);
    int flags = btCollisionObject::CF_STATIC_OBJECT;
    if (trigger_) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
    object_->setCollisionFlags(flags);
    object_->setFriction(0.5f);
    // Scenery never moves by itself; its bounds are refreshed when it is moved.
    object_->forceActivationState(ISLAND_SLEEPING);
  }
  if (want && !inWorld_) {
    // Placed before it is added, so that it enters the broadphase with bounds at the right spot.
    placeStandalone();
    bw.addCollisionObject(object_.get());
    inWorld_ = true;
  } else if (!want && inWorld_) {
    bw.removeCollisionObject(object_.get());
    inWorld_ = false;
  }
  if (!want) object_.reset();
}

// Structural changes take the shape out of Bullet, change it, and put it back.
void Shape::setGeometry(const ShapeGeometry& geometry) {
  // Must be read before the object is dropped below; it tells whether the old geometry had its own
  // object.
  bool wasStandalone = object_ != nullptr;
  if (object_ && inWorld_) {
    world_->bullet().world.removeCollisionObject(object_.get());
    inWorld_ = false;
  }
  object_.reset();
  // Keeps the world's count of height fields: +1 when the shape becomes one, -1 when it stops
  // being one. It needs the old kind, so it runs before the assignment.
  world_->heightFields_ += int(geometry.kind == ShapeKind::HeightField) - int(geometry_.kind == ShapeKind::HeightField);
  geometry_ = geometry;
  buildLeaf();
  syncMembership();
  // Changing a box to a mesh must remove the old child, and a mesh to a box must add one. Swapping
  // one mesh with its own object for another leaves the compound alone.
  if (body_ && (!wasStandalone || solidChild())) body_->rebuildCompound();
}

void Shape::setTrigger(bool trigger) {
  if (trigger == trigger_) return;
  if (object_ && inWorld_) {
    world_->bullet().world.removeCollisionObject(object_.get());
    inWorld_ = false;
  }
  object_.reset();
  trigger_ = trigger;
  syncMembership();
  // Needed in both directions, since a solid kind moves between the compound and an object of its
  // own.
  if (body_) body_->rebuildCompound();
}

void Shape::setEnabled(bool enabled) {
  if (enabled == enabled_) return;
  enabled_ = enabled;
  syncMembership();
  // `solidChild` does not depend on `enabled_`, so this also runs on disabling.
  if (body_ && solidChild()) body_->rebuildCompound();
}

void Shape::setLayer(int layer) {
  if (layer == layer_) return;
  layer_ = layer;
  // Broadphase pairs were filtered with the old layer.
  if (object_ && inWorld_) world_->bullet().world.refreshBroadphaseProxy(object_.get());
  if (body_ && solidChild()) body_->rebuildCompound();
}

// A shape that is not live only stores the pose; it is applied when the shape next enters the
// world. The exact comparison spares a rebuild when nothing moved.
void Shape::setPose(const glm::vec3& position, const glm::quat& rotation) {
  if (position == position_ && rotation == rotation_) return;
  position_ = position;
  rotation_ = rotation;
  if (object_)
    placeStandalone();
  else if (body_ && solidChild() && live())
    body_->rebuildCompound();
}

}  // namespace outrider::physics
