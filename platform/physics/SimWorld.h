#pragma once
// The plain physics world: Bullet underneath, our own semantics on top
// (drag of any size, per-step trigger membership, layers, wheels).
//
// One step, in order:
//   1. pending teleports and moves; forces, torques and gravity into velocities
//   2. wheels: suspension casts, then spin and tyre forces (sub-stepped)
//   3. drag and angular drag as damping; rotation freezes
//   4. Bullet's collision and contact solve, positions integrated; a body that
//      moved more than half its thickness is swept along its path and stopped
//      at the first thing it met (Bullet's own sweep skips compound bodies);
//      a body gone into a height field (deeper than contacts keep it) is
//      lifted back onto it
//   5. triggers follow their bodies; a fresh contact test per trigger gives
//      this step's enter and stay events in trigger-id, then other-id order

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "platform/physics/PhysicsTypes.h"
#include "platform/physics/SimBody.h"
#include "platform/physics/SimShape.h"
#include "platform/physics/SimWheel.h"

class btCollisionObject;

namespace outrider::physics {

struct TriggerEvent {
  enum class Kind { Enter, Stay };
  Kind kind;
  Shape* trigger;  // the trigger of the pair (the lower id when both are)
  Shape* other;
};

struct RayHit {
  Shape* shape = nullptr;
  Body* body = nullptr;  // the body the shape belongs to, if any
  glm::vec3 point{0.0f};
  glm::vec3 normal{0.0f};
  float distance = 0.0f;
};

constexpr uint32_t kAllLayers = 0xffffffffu;

class World {
 public:
  World();
  ~World();
  World(const World&) = delete;
  World& operator=(const World&) = delete;

  Body& createBody(const glm::vec3& position, const glm::quat& rotation);
  // Its remaining shapes become static scenery, its wheels are destroyed.
  void destroyBody(Body& body);
  Shape& createShape(const ShapeGeometry& geometry, Body* body = nullptr);
  void destroyShape(Shape& shape);
  // Moves a shape onto a body or (null) into the static scenery; its pose
  // is then read in the new frame.
  void attachShape(Shape& shape, Body* body);
  Wheel& createWheel(Body& body);
  void destroyWheel(Wheel& wheel);

  // Whether any shape is a height field: nothing can be under the ground without one.
  bool hasHeightFields() const { return heightFields_ > 0; }

  glm::vec3 gravity() const { return gravity_; }
  void setGravity(const glm::vec3& gravity) { gravity_ = gravity; }

  bool layersCollide(int a, int b) const;
  void setLayersCollide(int a, int b, bool collide);
  // The layers that layer `layer` collides with, as a mask.
  uint32_t collisionMask(int layer) const;

  void step(float dt);
  // The trigger events of the last step, in their fixed order. Shapes named
  // here stay valid until the next step even if destroyed meanwhile.
  const std::vector<TriggerEvent>& triggerEvents() const { return events_; }

  std::optional<RayHit> raycast(const glm::vec3& origin, const glm::vec3& direction, float maxDistance,
                                uint32_t layerMask = kAllLayers, bool includeTriggers = false) const;
  // Every live shape touching the sphere, each once, in id order.
  std::vector<Shape*> overlapSphere(const glm::vec3& center, float radius, uint32_t layerMask = kAllLayers,
                                    bool includeTriggers = false) const;

  // The first thing a sphere moved from `from` to `to` would touch; the hit's
  // distance is how far its centre gets. For projectiles and other fast things.
  std::optional<RayHit> sweepSphere(const glm::vec3& from, const glm::vec3& to, float radius,
                                    uint32_t layerMask = kAllLayers, bool includeTriggers = false) const;

  // Whether bodies that move more than half their thickness in a step are
  // swept along their path (on by default; off only to measure its cost).
  bool sweptBodies() const { return sweptBodies_; }
  void setSweptBodies(bool on) { sweptBodies_ = on; }

  size_t bodyCount() const { return bodies_.size(); }
  size_t shapeCount() const { return shapes_.size(); }
  float lastStep() const { return lastDt_; }

  struct Bullet;  // the Bullet objects, private to the implementation
  Bullet& bullet() const { return *bullet_; }

 private:
  friend class Body;
  friend class Shape;
  friend class Wheel;

  void updateTriggers();
  // Every shape touching the query object (a trigger's own, or a query's). A
  // trigger in the scenery is met only by movers_, which the trigger pass fills.
  void collectTouching(btCollisionObject* query, const Shape* trigger, std::vector<Shape*>& found) const;
  std::optional<RayHit> castRay(const glm::vec3& origin, const glm::vec3& direction, float maxDistance,
                                uint32_t layerMask, bool includeTriggers, const Body* ignore) const;
  void refilterAll();
  std::optional<RayHit> castSphere(const glm::vec3& from, const glm::vec3& to, float radius, uint32_t layerMask,
                                   bool includeTriggers, const Body* ignore) const;
  // Stops each fast body where its swept sphere first met something on the way
  // from `before` (its sweep centre at the step's start, by body index).
  void sweepFastBodies(const std::vector<glm::vec3>& before);
  // Lifts a body that went into a height field back onto it.
  void keepAboveHeightFields();

  std::unique_ptr<Bullet> bullet_;
  glm::vec3 gravity_{0.0f, -9.81f, 0.0f};
  std::array<uint32_t, 32> matrix_;
  uint32_t nextId_ = 1;
  float lastDt_ = 0.02f;
  bool sweptBodies_ = true;
  int heightFields_ = 0;  // shapes of the world that are height fields
  std::vector<glm::vec3> sweepStarts_;
  // Kept between steps so the wheel pass does not allocate.
  std::vector<Wheel*> touching_;
  SuspensionScratch suspension_;
  std::vector<std::unique_ptr<Body>> bodies_;
  std::vector<std::unique_ptr<Shape>> shapes_;
  std::vector<std::unique_ptr<Wheel>> wheels_;
  std::vector<std::unique_ptr<Body>> deadBodies_;
  std::vector<std::unique_ptr<Shape>> deadShapes_;
  std::vector<std::unique_ptr<Wheel>> deadWheels_;
  std::vector<uint64_t> pairs_;  // trigger pairs of the last step, sorted (trigger id << 32 | other id)
  // Kept between steps so the trigger pass does not allocate.
  struct TouchingPair {
    uint64_t key;
    Shape* trigger;
    Shape* other;
  };
  std::vector<TouchingPair> touchingPairs_;
  std::vector<Shape*> touchingShapes_;
  std::vector<uint64_t> lastPairs_;
  mutable std::vector<const btCollisionObject*> candidates_;
  std::vector<const btCollisionObject*> movers_;  // bodies and the triggers on them, this step
  std::vector<TriggerEvent> events_;
};

}  // namespace outrider::physics
