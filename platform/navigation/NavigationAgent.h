#pragma once
// Walks its object over the scene's navigation mesh. The navigation world moves the
// object's transform once a frame (after the frame hooks and scheduled calls); moving
// the object by hand puts the agent where it was put. Field changes apply at once.

#include <glm/glm.hpp>

#include "platform/navigation/NavCrowd.h"

#include "platform/core/Component.h"

namespace outrider {

class NavigationWorld;

class NavigationAgent : public Component {
public:
  float speed = 3.5f;             // m/s along the path
  float angularSpeed = 120.0f;    // degrees/s the object turns towards where it walks
  float acceleration = 8.0f;      // m/s²
  float stoppingDistance = 0.0f;  // m short of the destination where it brakes
  float radius = 0.5f;            // m
  float height = 2.0f;            // m
  bool updateRotation = true;     // the agent turns its object along its path
  bool avoidOthers = false;       // steer round other agents instead of only pushing apart (dearer)

  // Snapped to the mesh; a point that cannot be reached leads to the nearest one that can.
  // False when the agent is not on a mesh.
  bool setDestination(const glm::vec3& target);
  // Stopping keeps the path: the agent brakes and waits, resuming walks on.
  void stop();
  void resume();
  void setStopped(bool stopped);
  bool isStopped() const { return stopped_; }
  // Along the path; infinity without a destination or off the mesh.
  float remainingDistance() const;
  glm::vec3 velocity() const;
  void setVelocity(const glm::vec3& velocity);
  bool hasPath() const;
  bool pathPending() const;
  // The point it is heading for (the nearest reachable one once planned).
  glm::vec3 destination() const;
  bool isOnNavMesh() const;
  // Puts agent and object at the mesh point nearest the position at once; keeps the destination.
  bool warp(const glm::vec3& position);
  void resetPath();

  void onCreate() override;
  void onDestroy() override;

private:
  friend class NavigationWorld;
  int crowdAgent() const;

  bool stopped_ = false;
  bool hasDestination_ = false;
  glm::vec3 target_{0.0f};
  // Kept by the navigation world.
  int crowdId_ = -1;
  NavAgentParams applied_;
  glm::vec3 written_{0.0f};  // where the world last put the object
};

}  // namespace outrider
