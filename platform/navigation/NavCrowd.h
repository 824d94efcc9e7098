#pragma once
// Agents walking over a NavMesh on DetourCrowd. Agents are handles into the crowd;
// a destination is snapped to the nearest point of the mesh, and one that cannot be
// reached leads to the closest point that can.

#include <limits>
#include <memory>
#include <vector>

#include <glm/glm.hpp>

#include "platform/navigation/NavMesh.h"

class dtCrowd;
class dtNavMeshQuery;
class dtQueryFilter;

namespace outrider {

struct NavAgentParams {
  float radius = 0.5f;            // m
  float height = 2.0f;            // m
  float speed = 3.5f;             // m/s, the top speed along the path
  float acceleration = 8.0f;      // m/s²
  float stoppingDistance = 0.0f;  // m from the destination where the agent brakes
  bool avoidOthers = false;       // steer around other agents, not only push apart (about 3x the cost)
};

constexpr float kUnknownDistance = std::numeric_limits<float>::infinity();

class NavCrowd {
public:
  static constexpr int kNoAgent = -1;

  // The mesh must outlive the crowd.
  explicit NavCrowd(const NavMesh& mesh, int maxAgents = 512, float maxAgentRadius = 2.0f);
  ~NavCrowd();
  NavCrowd(const NavCrowd&) = delete;
  NavCrowd& operator=(const NavCrowd&) = delete;

  // Placed on the mesh near the position; off the mesh (onMesh() false) when none is near.
  // kNoAgent when the crowd is full.
  int addAgent(const glm::vec3& position, const NavAgentParams& params);
  void removeAgent(int agent);
  bool valid(int agent) const;
  int agentCount() const;

  void setParams(int agent, const NavAgentParams& params);
  const NavAgentParams& params(int agent) const;

  // False when the agent is off the mesh or no point of the mesh exists.
  bool setDestination(int agent, const glm::vec3& target);
  void clearDestination(int agent);
  // A stopped agent brakes and stays put but keeps its path; resume walks on along it.
  void stop(int agent);
  void resume(int agent);
  bool isStopped(int agent) const;
  // Moves the agent to the mesh point nearest the position at once, keeping its destination.
  bool warp(int agent, const glm::vec3& position);

  // Along the path to where it leads; a straight-line estimate while the path is being
  // planned; kUnknownDistance without a destination, off the mesh or when planning failed.
  float remainingDistance(int agent) const;
  bool hasPath(int agent) const;
  bool pathPending(int agent) const;
  bool hasDestination(int agent) const;
  // Where the agent is heading: the nearest reachable point once its path is known.
  glm::vec3 destination(int agent) const;
  bool onMesh(int agent) const;
  glm::vec3 position(int agent) const;
  glm::vec3 velocity(int agent) const;
  void setVelocity(int agent, const glm::vec3& velocity);

  // One step of the whole crowd; nothing moves for dt <= 0.
  void update(float dt);

  const NavMesh& mesh() const { return mesh_; }

private:
  struct Slot {
    bool used = false;
    NavAgentParams params;
    bool stopped = false;
    bool hasDestination = false;
    glm::vec3 requested{0.0f};    // as asked for
    glm::vec3 destination{0.0f};  // on the mesh, on the agent's own island
    float appliedSpeed = -1.0f;
    mutable unsigned long long remainingAt = 0;
    mutable float remaining = kUnknownDistance;
  };

  void applyParams(int agent, float speed);
  float effectiveSpeed(int agent) const;
  std::optional<NavPoint> place(int agent, const glm::vec3& position) const;
  std::optional<NavPoint> reachableTarget(int agent, const glm::vec3& target) const;
  bool slideTarget(int agent, const NavPoint& target);

  const NavMesh& mesh_;
  dtCrowd* crowd_ = nullptr;
  dtNavMeshQuery* query_ = nullptr;
  std::unique_ptr<dtQueryFilter> filter_;
  float maxAgentRadius_;
  std::vector<Slot> slots_;
  unsigned long long revision_ = 1;
  mutable std::vector<float> corners_;
};

}  // namespace outrider
