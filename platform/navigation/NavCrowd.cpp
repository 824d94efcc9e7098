/*
 * Keeps a Slot beside each Detour crowd agent, under the same index, for what the crowd does not
 * hold: the destination as requested, the stopped flag and the speed last applied. setDestination
 * snaps a target to the mesh and either slides the end of the present path or asks for a new plan,
 * which later update calls work out. Before each crowd step, update turns stops and stopping
 * distances into a top speed for each used agent. revision_ rises when positions or targets may
 * have changed, so a path length measured by remainingDistance can be reused until then.
 */
#include "platform/navigation/NavCrowd.h"

#include <algorithm>
#include <cmath>

#include <DetourCrowd.h>
#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>

namespace outrider {

namespace {

constexpr int kCrowdQueryNodes = 1024;
// A moved destination this close to the old one slides the end of the path along the
// mesh instead of planning anew, so chasing a moving target every frame stays cheap.
constexpr float kSlideReach = 3.0f;
// A slide stops at the edges of the mesh. If the path's end lands farther than this from the
// wanted point, the slide did not get there and a new plan is needed.
constexpr float kSlideTolerance = 0.01f;

bool pending(unsigned char state) {
  return state == DT_CROWDAGENT_TARGET_REQUESTING || state == DT_CROWDAGENT_TARGET_WAITING_FOR_QUEUE ||
         state == DT_CROWDAGENT_TARGET_WAITING_FOR_PATH;
}

glm::vec3 vec(const float* v) { return {v[0], v[1], v[2]}; }

}  // namespace

NavCrowd::NavCrowd(const NavMesh& mesh, int maxAgents, float maxAgentRadius)
    : mesh_(mesh), filter_(std::make_unique<dtQueryFilter>()), maxAgentRadius_(maxAgentRadius) {
  crowd_ = dtAllocCrowd();
  crowd_->init(maxAgents, maxAgentRadius, &mesh.detour());
  // Slot 0 is the avoidance used by agents that steer around others.
  dtObstacleAvoidanceParams avoidance = *crowd_->getObstacleAvoidanceParams(0);
  // Sampling cost grows with divisions times rings times depth, here about 5 * 2 * 2 = 20
  // candidate velocities per avoiding agent.
  avoidance.velBias = 0.5f;
  avoidance.adaptiveDivs = 5;
  avoidance.adaptiveRings = 2;
  avoidance.adaptiveDepth = 2;
  crowd_->setObstacleAvoidanceParams(0, &avoidance);
  query_ = dtAllocNavMeshQuery();
  query_->init(&mesh.detour(), kCrowdQueryNodes);
  // Sized once to the crowd's capacity, so every index the crowd hands out has a slot.
  slots_.resize(static_cast<std::size_t>(maxAgents));
}

NavCrowd::~NavCrowd() {
  dtFreeNavMeshQuery(query_);
  dtFreeCrowd(crowd_);
}

bool NavCrowd::valid(int agent) const {
  // The used flag matters because the crowd keeps storage for inactive agents too. An old handle
  // can turn valid again once addAgent reuses its slot.
  return agent >= 0 && agent < static_cast<int>(slots_.size()) && slots_[static_cast<std::size_t>(agent)].used;
}

int NavCrowd::agentCount() const {
  return static_cast<int>(std::count_if(slots_.begin(), slots_.end(), [](const Slot& s) { return s.used; }));
}

std::optional<NavPoint> NavCrowd::place(int agent, const glm::vec3& position) const {
  const NavAgentParams& p = slots_[static_cast<std::size_t>(agent)].params;
  // Half extents of the search box: radius 0.5 and height 2 give 2 m sideways and 4 m up and down,
  // while radius 1 and height 3 give 4 m and 6 m.
  const glm::vec3 half(std::max(2.0f, p.radius * 4.0f), std::max(4.0f, p.height * 2.0f),
                       std::max(2.0f, p.radius * 4.0f));
  return mesh_.nearest(position, half);
}

int NavCrowd::addAgent(const glm::vec3& position, const NavAgentParams& params) {
  dtCrowdAgentParams ap{};
  ap.radius = std::clamp(params.radius, 0.0f, maxAgentRadius_);
  ap.height = std::max(params.height, 0.01f);
  // The crowd picks the index, so the agent must exist before its slot can be filled. Size alone
  // is enough here, since applyParams sends the full set right after.
  const int agent = crowd_->addAgent(&position.x, &ap);
  if (agent < 0) return kNoAgent;
  // A fresh slot drops the last user's destination and stop, and its appliedSpeed of -1 makes
  // applyParams send everything. params must be stored before warp, because place sizes its search
  // from them.
  slots_[static_cast<std::size_t>(agent)] = Slot{};
  slots_[static_cast<std::size_t>(agent)].used = true;
  slots_[static_cast<std::size_t>(agent)].params = params;
  applyParams(agent, effectiveSpeed(agent));
  warp(agent, position);
  return agent;
}

void NavCrowd::removeAgent(int agent) {
  if (!valid(agent)) return;
  crowd_->removeAgent(agent);
  slots_[static_cast<std::size_t>(agent)] = Slot{};
}

void NavCrowd::setParams(int agent, const NavAgentParams& params) {
  if (!valid(agent)) return;
  slots_[static_cast<std::size_t>(agent)].params = params;
  // No effective speed is negative, so this forces applyParams past its early return even when
  // only the radius or another field changed.
  slots_[static_cast<std::size_t>(agent)].appliedSpeed = -1.0f;
  applyParams(agent, effectiveSpeed(agent));
}

const NavAgentParams& NavCrowd::params(int agent) const {
  static const NavAgentParams none;
  return valid(agent) ? slots_[static_cast<std::size_t>(agent)].params : none;
}

void NavCrowd::applyParams(int agent, float speed) {
  Slot& slot = slots_[static_cast<std::size_t>(agent)];
  // Between setParams calls only the speed can differ, so the call update makes for each agent
  // usually ends at this comparison.
  if (slot.appliedSpeed == speed) return;
  const NavAgentParams& p = slot.params;
  dtCrowdAgentParams ap{};
  ap.radius = std::clamp(p.radius, 0.0f, maxAgentRadius_);
  ap.height = std::max(p.height, 0.01f);
  ap.maxAcceleration = std::max(p.acceleration, 0.0f);
  ap.maxSpeed = speed;
  // The floor of 0.1 keeps an agent of zero radius aware of its surroundings: it looks 1.2 m
  // around, while radius 0.5 looks 6 m around and optimizes its path over 15 m.
  ap.collisionQueryRange = std::max(ap.radius, 0.1f) * 12.0f;
  ap.pathOptimizationRange = std::max(ap.radius, 0.1f) * 30.0f;
  ap.separationWeight = 2.0f;
  ap.updateFlags = DT_CROWD_ANTICIPATE_TURNS | DT_CROWD_OPTIMIZE_VIS | DT_CROWD_OPTIMIZE_TOPO | DT_CROWD_SEPARATION;
  if (p.avoidOthers) ap.updateFlags |= DT_CROWD_OBSTACLE_AVOIDANCE;
  ap.obstacleAvoidanceType = 0;
  ap.queryFilterType = 0;
  crowd_->updateAgentParameters(agent, &ap);
  slot.appliedSpeed = speed;
}

float NavCrowd::effectiveSpeed(int agent) const {
  const Slot& slot = slots_[static_cast<std::size_t>(agent)];
  // Written as a negation so that a NaN speed also counts as standing still.
  if (slot.stopped || !(slot.params.speed > 0.0f)) return 0.0f;
  // hasPath keeps the straight-line estimate of a pending plan from braking the agent too early,
  // for instance beside a wall with the target just behind it. With a stopping distance of 2, a
  // path of 1.8 left gives speed 0, and the agent walks again if pushed back beyond 2.
  if (slot.params.stoppingDistance > 0.0f && hasPath(agent) && remainingDistance(agent) <= slot.params.stoppingDistance)
    return 0.0f;
  return slot.params.speed;
}

bool NavCrowd::slideTarget(int agent, const NavPoint& target) {
  dtCrowdAgent* ag = crowd_->getEditableAgent(agent);
  // A partial path does not end at its target, so its end cannot be slid there. The reach is
  // measured from the last accepted target, so one that moves 1 m per call can be followed by
  // slides well beyond 3 m in total.
  if (ag->targetState == DT_CROWDAGENT_TARGET_VALID && !ag->partial && ag->corridor.getPathCount() > 0 &&
      glm::distance(vec(ag->targetPos), target.position) <= kSlideReach) {
    if (ag->corridor.moveTargetPosition(&target.position.x, query_, filter_.get()) &&
        glm::distance(vec(ag->corridor.getTarget()), target.position) <= kSlideTolerance &&
        ag->corridor.getLastPoly() == target.polygon) {
      // The crowd checks and replans against these fields, so they must agree with the corridor's
      // new end.
      ag->targetRef = target.polygon;
      std::copy(&target.position.x, &target.position.x + 3, ag->targetPos);
      return true;
    }
    // The corridor's end may already have moved. Returning false makes setDestination request a
    // new plan, which replaces it.
    return false;
  }
  // Still planning towards the same polygon: the plan stays good, only its end point moves.
  if (pending(ag->targetState) && ag->targetRef == target.polygon) {
    std::copy(&target.position.x, &target.position.x + 3, ag->targetPos);
    return true;
  }
  return false;
}

// Detour plans a partial path towards a point it cannot reach, ending wherever its search
// guessed was closest; asking for the nearest point of the agent's own island instead
// gives a whole path to the point that really is the nearest reachable one.
std::optional<NavPoint> NavCrowd::reachableTarget(int agent, const glm::vec3& target) const {
  std::optional<NavPoint> point = mesh_.nearestAnywhere(target);
  if (!point) return std::nullopt;
  // The island is taken from the polygon under the agent, so the answer depends on where it stands
  // now. A negative island skips the comparison and keeps the nearest point.
  const int home = mesh_.island(crowd_->getAgent(agent)->corridor.getFirstPoly());
  if (home >= 0 && mesh_.island(point->polygon) != home) point = mesh_.nearestOnIsland(target, home);
  return point;
}

bool NavCrowd::setDestination(int agent, const glm::vec3& target) {
  if (!valid(agent) || !onMesh(agent)) return false;
  const std::optional<NavPoint> point = reachableTarget(agent, target);
  if (!point) return false;
  Slot& slot = slots_[static_cast<std::size_t>(agent)];
  slot.hasDestination = true;
  // The raw target is kept beside the snapped one because warp may put the agent on another
  // island, where a different point is the nearest reachable one.
  slot.requested = target;
  slot.destination = point->position;
  ++revision_;
  if (slideTarget(agent, *point)) return true;
  return crowd_->requestMoveTarget(agent, point->polygon, &point->position.x);
}

void NavCrowd::clearDestination(int agent) {
  if (!valid(agent)) return;
  slots_[static_cast<std::size_t>(agent)].hasDestination = false;
  crowd_->resetMoveTarget(agent);
  ++revision_;
}

void NavCrowd::stop(int agent) {
  if (!valid(agent)) return;
  slots_[static_cast<std::size_t>(agent)].stopped = true;
  // Only the top speed drops to 0; the corridor and target stay as they are, which is what lets
  // resume carry on without planning.
  applyParams(agent, effectiveSpeed(agent));
}

void NavCrowd::resume(int agent) {
  if (!valid(agent)) return;
  slots_[static_cast<std::size_t>(agent)].stopped = false;
  // The speed can still come out as 0 here when the agent is already within its stopping distance.
  applyParams(agent, effectiveSpeed(agent));
}

bool NavCrowd::isStopped(int agent) const { return valid(agent) && slots_[static_cast<std::size_t>(agent)].stopped; }

bool NavCrowd::warp(int agent, const glm::vec3& position) {
  if (!valid(agent)) return false;
  const std::optional<NavPoint> point = place(agent, position);
  dtCrowdAgent* ag = crowd_->getEditableAgent(agent);
  // The same reset the crowd does for a new agent.
  const glm::vec3 at = point ? point->position : position;
  // With no mesh nearby the agent still moves to the raw position, but with polygon 0 and the
  // invalid state set below, so onMesh is false and the crowd does not walk it.
  ag->corridor.reset(point ? point->polygon : 0, &at.x);
  ag->boundary.reset();
  ag->partial = false;
  ag->topologyOptTime = 0.0f;
  ag->targetReplanTime = 0.0f;
  ag->nneis = 0;
  ag->ncorners = 0;
  // Speed from before the jump would otherwise carry the agent away from its new place.
  std::fill(ag->dvel, ag->dvel + 3, 0.0f);
  std::fill(ag->nvel, ag->nvel + 3, 0.0f);
  std::fill(ag->vel, ag->vel + 3, 0.0f);
  std::copy(&at.x, &at.x + 3, ag->npos);
  ag->desiredSpeed = 0.0f;
  ag->state = point ? DT_CROWDAGENT_STATE_WALKING : DT_CROWDAGENT_STATE_INVALID;
  ag->targetState = DT_CROWDAGENT_TARGET_NONE;
  ag->targetRef = 0;
  ++revision_;
  Slot& slot = slots_[static_cast<std::size_t>(agent)];
  // The reset dropped the old path, so the stored request is snapped again from the new island and
  // planned afresh. Off the mesh the request stays in the slot, and a later warp back onto the
  // mesh takes it up.
  if (point && slot.hasDestination) {
    if (auto target = reachableTarget(agent, slot.requested)) {
      slot.destination = target->position;
      crowd_->requestMoveTarget(agent, target->polygon, &target->position.x);
    }
  }
  return point.has_value();
}

float NavCrowd::remainingDistance(int agent) const {
  if (!valid(agent) || !onMesh(agent)) return kUnknownDistance;
  const Slot& slot = slots_[static_cast<std::size_t>(agent)];
  if (!slot.hasDestination) return kUnknownDistance;
  const dtCrowdAgent* ag = crowd_->getAgent(agent);
  // No corridor leads to the new target yet, so the straight line stands in. It is not cached, as
  // it is cheap.
  if (pending(ag->targetState)) return glm::distance(vec(ag->npos), vec(ag->targetPos));
  if (ag->targetState != DT_CROWDAGENT_TARGET_VALID) return kUnknownDistance;
  // revision_ starts at 1 and remainingAt at 0, so a new slot never matches and is measured on
  // first use.
  if (slot.remainingAt == revision_) return slot.remaining;

  const int pathCount = ag->corridor.getPathCount();
  const glm::vec3 from = vec(ag->npos), to = vec(ag->corridor.getTarget());
  float length = glm::distance(from, to);
  // Within a single polygon the straight line is the path, because navmesh polygons are convex.
  if (pathCount > 1) {
    // n polygons share n - 1 crossings, which with both ends makes at most n + 1 corners; one more
    // is spare.
    const int maxCorners = pathCount + 2;
    // The buffer is shared by all agents and written from a const method, so calls on the same
    // crowd must not run in parallel.
    corners_.resize(static_cast<std::size_t>(maxCorners) * 3);
    int count = 0;
    if (dtStatusSucceed(query_->findStraightPath(&from.x, &to.x, ag->corridor.getPath(), pathCount, corners_.data(),
                                                 nullptr, nullptr, &count, maxCorners)) &&
        count > 0) {
      // Corners (0,0,0), (3,0,0) and (3,0,4) add up to 3 + 4 = 7, where the straight line would be
      // 5. If the corner search fails, the straight line stays as the answer.
      length = 0.0f;
      glm::vec3 previous = from;
      for (int i = 0; i < count; ++i) {
        const glm::vec3 corner = vec(&corners_[static_cast<std::size_t>(i) * 3]);
        length += glm::distance(previous, corner);
        previous = corner;
      }
    }
  }
  slot.remaining = length;
  slot.remainingAt = revision_;
  return length;
}

bool NavCrowd::hasPath(int agent) const {
  return valid(agent) && crowd_->getAgent(agent)->targetState == DT_CROWDAGENT_TARGET_VALID &&
         slots_[static_cast<std::size_t>(agent)].hasDestination;
}

bool NavCrowd::pathPending(int agent) const { return valid(agent) && pending(crowd_->getAgent(agent)->targetState); }

bool NavCrowd::hasDestination(int agent) const {
  return valid(agent) && slots_[static_cast<std::size_t>(agent)].hasDestination;
}

glm::vec3 NavCrowd::destination(int agent) const {
  if (!valid(agent)) return glm::vec3(0.0f);
  // A finished plan may end elsewhere than the snapped point, so the corridor's own end is given
  // once there is one.
  if (hasPath(agent)) return vec(crowd_->getAgent(agent)->corridor.getTarget());
  return slots_[static_cast<std::size_t>(agent)].destination;
}

bool NavCrowd::onMesh(int agent) const {
  return valid(agent) && crowd_->getAgent(agent)->state == DT_CROWDAGENT_STATE_WALKING;
}

glm::vec3 NavCrowd::position(int agent) const { return valid(agent) ? vec(crowd_->getAgent(agent)->npos) : glm::vec3(0.0f); }

glm::vec3 NavCrowd::velocity(int agent) const { return valid(agent) ? vec(crowd_->getAgent(agent)->vel) : glm::vec3(0.0f); }

void NavCrowd::setVelocity(int agent, const glm::vec3& velocity) {
  if (!valid(agent)) return;
  dtCrowdAgent* ag = crowd_->getEditableAgent(agent);
  // The crowd works out the desired and adjusted velocities anew for a walking agent and
  // accelerates from vel towards them, so this acts as a starting speed, not a lasting one.
  std::copy(&velocity.x, &velocity.x + 3, ag->vel);
  std::copy(&velocity.x, &velocity.x + 3, ag->nvel);
  std::copy(&velocity.x, &velocity.x + 3, ag->dvel);
}

void NavCrowd::update(float dt) {
  // The negated test also turns away a NaN step.
  if (!(dt > 0.0f)) return;
  // Speeds are set before the step, so braking is judged from where the last step left each agent.
  // Nothing in this loop raises revision_, so lengths already measured since then are reused.
  for (int i = 0; i < static_cast<int>(slots_.size()); ++i)
    if (slots_[static_cast<std::size_t>(i)].used) applyParams(i, effectiveSpeed(i));
  crowd_->update(dt, nullptr);
  // Agents have moved and plans may have finished, so all cached lengths are now stale.
  ++revision_;
}

}  // namespace outrider
