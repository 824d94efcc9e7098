#pragma once
// The scene's physics: keeps a simulated body, shape or wheel for every
// RigidBody, Collider and WheelCollider, and each physics step (after the
// components' own onPhysicsStep) brings the simulation up to date with the
// scene, steps it, writes the bodies' poses back to their objects and reports
// trigger contacts: onVolumeEnter / onVolumeStay on the components of both
// objects of each pair, pairs in the order their trigger colliders were made.
//
// Layers that never touch each other can be listed in assets/settings.json:
//   "physics": {"gravity": [0, -9.81, 0], "ignoredLayerPairs": [[8, 9], [8, 8]]}

#include <cstdint>
#include <limits>
#include <memory>
#include <optional>
#include <vector>

#include <glm/glm.hpp>

#include "platform/core/Ref.h"
#include "platform/core/RuntimeService.h"
#include "platform/physics/SimWorld.h"

namespace outrider {

class Collider;
class Component;
class RigidBody;
class SceneObject;
class WheelCollider;

struct RayHit {
  Collider* collider = nullptr;
  SceneObject* object = nullptr;      // the collider's object
  RigidBody* rigidBody = nullptr;     // the body the collider moves with, if any
  SceneObject* bodyObject = nullptr;  // that body's object, else the collider's own
  glm::vec3 point{0.0f};
  glm::vec3 normal{0.0f};
  float distance = 0.0f;
};

constexpr uint32_t kEveryLayer = physics::kAllLayers;
constexpr float kEndlessRay = std::numeric_limits<float>::infinity();

class PhysicsWorld : public RuntimeService {
 public:
  explicit PhysicsWorld(Runtime& runtime);
  ~PhysicsWorld() override;

  // Queries see the world as of the last physics step.
  std::optional<RayHit> raycast(const glm::vec3& origin, const glm::vec3& direction, float maxDistance = kEndlessRay,
                                uint32_t layerMask = kEveryLayer, bool includeTriggers = false) const;
  // Every collider touching the sphere, each once, in the order the colliders were made.
  std::vector<Collider*> overlapSphere(const glm::vec3& centre, float radius, uint32_t layerMask = kEveryLayer,
                                       bool includeTriggers = false) const;

  // The first collider a sphere moved from `from` to `to` would touch (a
  // bullet or missile this step); `distance` is how far its centre gets.
  std::optional<RayHit> sweepSphere(const glm::vec3& from, const glm::vec3& to, float radius,
                                    uint32_t layerMask = kEveryLayer, bool includeTriggers = false) const;

  bool hasHeightFields() const { return world_.hasHeightFields(); }
  glm::vec3 gravity() const { return world_.gravity(); }
  void setGravity(const glm::vec3& gravity) { world_.setGravity(gravity); }
  bool layersCollide(int a, int b) const { return world_.layersCollide(a, b); }
  void setLayersCollide(int a, int b, bool collide) { world_.setLayersCollide(a, b, collide); }

  void onPhysicsStepsBegin() override;
  void onPhysicsStep(float stepSeconds) override;
  void onPhysicsStepsDone(float stepShare) override;

  // Brings the simulation up to date with the scene: bodies and colliders made,
  // moved, switched on or off, resized. Each step does this first.
  void syncScene();
  physics::World& world() { return world_; }

  // For the components.
  void attach(RigidBody& body);
  void detach(RigidBody& body);
  void attach(Collider& collider);
  void detach(Collider& collider);
  void attach(WheelCollider& wheel);
  void detach(WheelCollider& wheel);
  // The body was teleported: its object follows at once.
  void placeObject(RigidBody& body);
  // The body was given a move: its object follows after the step.
  void markMoved(RigidBody& body);
  Collider* colliderOf(const physics::Shape* shape) const;

 private:
  struct PoseSource;
  struct BodyEntry;
  struct ShapeEntry;
  struct WheelEntry;

  void readSettings();
  std::optional<RayHit> sceneHit(const std::optional<physics::RayHit>& hit) const;
  void syncBody(BodyEntry& entry);
  void syncShape(ShapeEntry& entry);
  void syncWheel(WheelEntry& entry);
  void writeBack();
  void reportTriggers();
  void prune();
  BodyEntry* entryOf(const RigidBody& body) const;

  physics::World world_;
  std::vector<std::unique_ptr<BodyEntry>> bodies_;
  std::vector<std::unique_ptr<ShapeEntry>> shapes_;
  std::vector<std::unique_ptr<WheelEntry>> wheels_;
  bool bodiesChanged_ = false;
  std::vector<physics::TriggerEvent> reportedEvents_;
  std::vector<Component*> reportReceivers_;
};

}  // namespace outrider
