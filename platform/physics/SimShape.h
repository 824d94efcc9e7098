#pragma once
// A collider in the plain physics world: one shape with a trigger flag, an
// enable flag and a layer, either part of a body or static scenery.

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/physics/PhysicsTypes.h"

class btCollisionShape;
class btCollisionObject;
class btTriangleIndexVertexArray;

namespace outrider::physics {

class Body;
class World;

class Shape {
 public:
  ~Shape();
  Shape(const Shape&) = delete;
  Shape& operator=(const Shape&) = delete;

  // Creation order within the world; every ordering the world reports uses it.
  uint32_t id() const { return id_; }
  World& world() const { return *world_; }

  const ShapeGeometry& geometry() const { return geometry_; }
  // Rebuilds the shape (a capsule may change axis and centre at run time).
  void setGeometry(const ShapeGeometry& geometry);

  bool isTrigger() const { return trigger_; }
  void setTrigger(bool trigger);
  bool enabled() const { return enabled_; }
  void setEnabled(bool enabled);
  int layer() const { return layer_; }
  void setLayer(int layer);

  // The body the shape moves with, or null for static scenery.
  Body* body() const { return body_; }

  // Pose of the shape's frame: relative to the body's origin when attached,
  // in world space otherwise.
  void setPose(const glm::vec3& position, const glm::quat& rotation);
  const glm::vec3& position() const { return position_; }
  const glm::quat& rotation() const { return rotation_; }
  glm::vec3 worldPosition() const;
  glm::quat worldRotation() const;

  // Enabled, and its body (if any) is in the world.
  bool live() const;

  // Free for the owner (the component layer keeps its collider here).
  void* user = nullptr;

 private:
  friend class World;
  friend class Body;
  Shape(World& world, uint32_t id, const ShapeGeometry& geometry, Body* body);

  void buildLeaf();
  bool hasLeaf() const { return leaf_ != nullptr; }
  bool standalone() const;  // its own collision object (static scenery or trigger)
  bool solidChild() const;  // a child of its body's compound
  void placeStandalone();   // moves the own object to the current world pose
  void syncMembership();    // adds to or removes from the Bullet world as its state says

  World* world_;
  uint32_t id_;
  ShapeGeometry geometry_;
  Body* body_;
  bool trigger_ = false;
  bool enabled_ = true;
  int layer_ = 0;
  bool destroyed_ = false;
  glm::vec3 position_{0.0f};
  glm::quat rotation_{1.0f, 0.0f, 0.0f, 0.0f};

  std::unique_ptr<btCollisionShape> leaf_;
  std::unique_ptr<btTriangleIndexVertexArray> meshInterface_;
  std::vector<int> meshIndices_;
  glm::vec3 leafOffset_{0.0f};  // the leaf's origin in the shape's frame
  std::unique_ptr<btCollisionObject> object_;
  bool inWorld_ = false;
};

}  // namespace outrider::physics
