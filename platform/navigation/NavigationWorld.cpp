/*
 * Owns the scene's navigation mesh and the crowd that walks on it, and keeps the agent components
 * in step with that crowd. Loading a scene gathers the registered surfaces into geometry, gets a
 * mesh from the cache or a build, and puts a new crowd on it. Each frame then runs in a fixed
 * order: changes made to the components go into the crowd, the crowd advances, and its positions
 * and headings go back to the transforms. An agent's handle is held both in its entry and in the
 * component, and the two must change together.
 */
#include "platform/navigation/NavigationWorld.h"

#include <algorithm>
#include <cstdio>
#include <iostream>

#include "platform/core/Runtime.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Transform.h"
#include "platform/math/Math.h"
#include "platform/navigation/NavMeshCache.h"
#include "platform/navigation/NavigationAgent.h"
#include "platform/navigation/NavigationSurface.h"

namespace outrider {

namespace {

// Anything that moved the object further than this since the world last put it there
// (a spawner, a teleport) moves the agent too.
constexpr float kMovedByHand = 1e-3f;
// Below this horizontal speed an agent keeps its heading.
constexpr float kTurningSpeed = 0.05f;

NavAgentParams paramsOf(const NavigationAgent& agent) {
  NavAgentParams p;
  p.radius = agent.radius;
  p.height = agent.height;
  p.speed = agent.speed;
  p.acceleration = agent.acceleration;
  p.stoppingDistance = agent.stoppingDistance;
  p.avoidOthers = agent.avoidOthers;
  return p;
}

bool sameParams(const NavAgentParams& a, const NavAgentParams& b) {
  return a.radius == b.radius && a.height == b.height && a.speed == b.speed && a.acceleration == b.acceleration &&
         a.stoppingDistance == b.stoppingDistance && a.avoidOthers == b.avoidOthers;
}

}  // namespace

NavigationWorld::NavigationWorld(Runtime& runtime) : RuntimeService(runtime, ServiceSlot::Navigation) {
  if (!runtime.config().dataDir.empty()) cacheFolder_ = runtime.config().dataDir / "navigation";
  readSettings();
}

// settings.json: "navigation": {"buildThreads": N}, the most threads a mesh build uses.
void NavigationWorld::readSettings() {
  const auto& settings = runtime().assets().settings();
  auto navigation = settings.find("navigation");
  if (navigation == settings.end() || !navigation->is_object()) return;
  if (auto threads = navigation->find("buildThreads"); threads != navigation->end()) {
    // The range is checked on the JSON value before the conversion to int, so a huge number cannot
    // be narrowed into range. A value written as 4.0 is not an integer and keeps the default.
    if (threads->is_number_integer() && *threads >= 1 && *threads <= 64)
      settings_.buildThreads = threads->get<int>();
    else
      std::fprintf(stderr, "settings.json: navigation.buildThreads must be a whole number from 1 to 64; using %d\n",
                   settings_.buildThreads);
  }
}

NavigationWorld::~NavigationWorld() = default;

void NavigationWorld::attach(NavigationSurface& surface) { surfaces_.emplace_back(&surface); }

void NavigationWorld::attach(NavigationAgent& agent) {
  if (!entryOf(agent)) agents_.push_back({Ref<NavigationAgent>(&agent), NavCrowd::kNoAgent});
}

void NavigationWorld::detach(NavigationAgent& agent) {
  if (AgentEntry* entry = entryOf(agent)) {
    leaveCrowd(*entry);
    // The entry points into agents_, so its distance from data() is its index; the erase
    // invalidates it and other entry pointers.
    agents_.erase(agents_.begin() + (entry - agents_.data()));
  }
}

NavigationWorld::AgentEntry* NavigationWorld::entryOf(const NavigationAgent& agent) {
  for (AgentEntry& entry : agents_)
    if (entry.agent.get() == &agent) return &entry;
  return nullptr;
}

// Also works for an entry whose component is gone, where only the crowd's side and the entry are
// left to clear. The component's destination stays, so a rebuilt mesh picks the walk up again.
void NavigationWorld::leaveCrowd(AgentEntry& entry) {
  if (crowd_ && entry.crowdId != NavCrowd::kNoAgent) crowd_->removeAgent(entry.crowdId);
  entry.crowdId = NavCrowd::kNoAgent;
  if (NavigationAgent* agent = entry.agent.get()) agent->crowdId_ = NavCrowd::kNoAgent;
}

void NavigationWorld::joinCrowd(AgentEntry& entry) {
  NavigationAgent& agent = *entry.agent;
  const glm::vec3 at = agent.transform().position();
  agent.applied_ = paramsOf(agent);
  const int id = crowd_->addAgent(at, agent.applied_);
  // With no handle given out, the entry stays outside the crowd and onAnimate tries again next
  // frame.
  if (id == NavCrowd::kNoAgent) return;
  entry.crowdId = id;
  agent.crowdId_ = id;
  agent.written_ = at;
  if (agent.stopped_) crowd_->stop(id);
  if (agent.hasDestination_) crowd_->setDestination(id, agent.target_);
}

int NavigationWorld::crowdAgentOf(NavigationAgent& agent) {
  // An existing handle is returned even for an agent just switched off, as it leaves the crowd
  // only in the next onAnimate. Only a live agent may join here.
  if (agent.crowdId_ != NavCrowd::kNoAgent || !crowd_ || !agent.isLive()) return agent.crowdId_;
  if (AgentEntry* entry = entryOf(agent)) joinCrowd(*entry);
  return agent.crowdId_;
}

bool NavigationWorld::warp(NavigationAgent& agent, const glm::vec3& position) {
  const int id = crowdAgentOf(agent);
  if (id == NavCrowd::kNoAgent) return false;
  const bool placed = crowd_->warp(id, position);
  if (placed) agent.transform().setPosition(crowd_->position(id));
  // Recorded even when the warp failed, so that onAnimate does not take the new position for a
  // move by hand and warp again.
  agent.written_ = agent.transform().position();
  return placed;
}

// The handles are cleared while the crowd still exists, and the crowd goes before the mesh it was
// built on.
void NavigationWorld::dropCrowd() {
  for (AgentEntry& entry : agents_) leaveCrowd(entry);
  crowd_.reset();
  mesh_.reset();
}

bool NavigationWorld::build() {
  // The old mesh goes first, so a build that fails leaves no mesh and no crowd. Agents join the
  // new crowd in the next onAnimate, or earlier if one of their calls needs a handle.
  dropCrowd();
  fromCache_ = false;
  std::erase_if(surfaces_, [](const Ref<NavigationSurface>& s) { return !s; });
  NavMeshGeometry geometry;
  for (const Ref<NavigationSurface>& surface : surfaces_) {
    std::string problem;
    if (surface->isLive() && !surface->collect(geometry, problem))
      std::cerr << "navigation: surface " << surface->object().path() << " left out: " << problem << '\n';
  }
  if (geometry.empty()) return false;

  NavMeshLoad load = loadOrBuildNavMesh(cacheFolder_, geometry, settings_);
  if (!load.warning.empty()) std::cerr << "navigation: " << load.warning << '\n';
  if (!load.mesh) {
    std::cerr << "navigation: no navigation mesh for scene \"" << runtime().activeSceneName() << "\": " << load.error
              << '\n';
    return false;
  }
  mesh_ = std::move(load.mesh);
  fromCache_ = load.fromCache;
  crowd_ = std::make_unique<NavCrowd>(*mesh_, kMaxAgents);
  return true;
}

std::optional<glm::vec3> NavigationWorld::nearestPoint(const glm::vec3& position) const {
  if (!mesh_) return std::nullopt;
  if (auto point = mesh_->nearestAnywhere(position)) return point->position;
  return std::nullopt;
}

void NavigationWorld::onSceneLoaded() { build(); }

void NavigationWorld::onSceneUnload() { dropCrowd(); }

void NavigationWorld::onAnimate(float deltaSeconds) {
  // Agents whose component is gone leave the crowd.
  for (AgentEntry& entry : agents_)
    if (!entry.agent) leaveCrowd(entry);
  // Must follow the loop above: erasing an entry first would lose the handle needed to free its
  // place in the crowd. From here on entry.agent can be dereferenced.
  std::erase_if(agents_, [](const AgentEntry& e) { return !e.agent; });
  if (!crowd_) return;

  for (AgentEntry& entry : agents_) {
    NavigationAgent& agent = *entry.agent;
    if (!agent.isLive()) {
      // A switched-off agent forgets its path, as a fresh one would have none.
      if (entry.crowdId != NavCrowd::kNoAgent) {
        leaveCrowd(entry);
        agent.hasDestination_ = false;
      }
      continue;
    }
    if (entry.crowdId == NavCrowd::kNoAgent) {
      joinCrowd(entry);
      // Joining has just taken over the position and parameters, so there is nothing to compare
      // yet.
      continue;
    }
    const glm::vec3 at = agent.transform().position();
    // written_ is the position last agreed with the crowd. A larger gap means other code moved the
    // object, and the crowd must follow before it updates, or the write-back below would undo that
    // move.
    if (glm::distance(at, agent.written_) > kMovedByHand) {
      crowd_->warp(entry.crowdId, at);
      agent.written_ = at;
    }
    const NavAgentParams params = paramsOf(agent);
    if (!sameParams(params, agent.applied_)) {
      crowd_->setParams(entry.crowdId, params);
      agent.applied_ = params;
    }
  }

  crowd_->update(deltaSeconds);
  // A paused frame, with zero time, still updates the crowd but leaves the transforms alone; the
  // negated test also stops on NaN.
  if (!(deltaSeconds > 0.0f)) return;

  for (AgentEntry& entry : agents_) {
    if (entry.crowdId == NavCrowd::kNoAgent || !crowd_->onMesh(entry.crowdId)) continue;
    NavigationAgent& agent = *entry.agent;
    Transform& transform = agent.transform();
    const glm::vec3 position = crowd_->position(entry.crowdId);
    transform.setPosition(position);
    agent.written_ = position;
    if (!agent.updateRotation) continue;
    const glm::vec3 v = crowd_->velocity(entry.crowdId);
    const glm::vec3 flat(v.x, 0.0f, v.z);
    // Besides holding the heading of a nearly still agent, this keeps a zero vector out of
    // normalize.
    if (glm::length(flat) < kTurningSpeed) continue;
    const glm::quat facing = lookRotation(glm::normalize(flat));
    // Caps the turn for this frame: 120 degrees/s over 0.02 s allows 2.4 degrees.
    transform.setRotation(rotateTowards(transform.rotation(), facing, agent.angularSpeed * deltaSeconds));
  }
}

}  // namespace outrider
