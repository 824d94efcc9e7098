/*
 * Passes an agent's orders and queries on to the scene's crowd, which the navigation world owns.
 * The component keeps its own copy of the stop flag and the requested destination, so both outlive
 * a missing mesh or a rebuild and are replayed when the agent joins a crowd. Calls look up the
 * crowd handle first, and without one they fall back to a neutral answer.
 */
#include "platform/navigation/NavigationAgent.h"

#include "platform/core/ComponentDefinition.h"
#include "platform/core/Runtime.h"
#include "platform/core/Transform.h"
#include "platform/navigation/NavCrowd.h"
#include "platform/navigation/NavigationWorld.h"

namespace outrider {

namespace {
const ComponentRegistration<NavigationAgent> navigationAgentRegistration("NavigationAgent", [](auto& d) {
  d.field("speed", &NavigationAgent::speed);
  d.field("angularSpeed", &NavigationAgent::angularSpeed);
  d.field("acceleration", &NavigationAgent::acceleration);
  d.field("stoppingDistance", &NavigationAgent::stoppingDistance);
  d.field("radius", &NavigationAgent::radius);
  d.field("height", &NavigationAgent::height);
  d.field("updateRotation", &NavigationAgent::updateRotation);
  d.field("avoidOthers", &NavigationAgent::avoidOthers);
  d.operation("Stop", &NavigationAgent::stop);
  d.operation("Resume", &NavigationAgent::resume);
  d.operation("ResetPath", &NavigationAgent::resetPath);
});
}  // namespace

void NavigationAgent::onCreate() { runtime().service<NavigationWorld>().attach(*this); }

// Looks the service up with findService, as it may be absent by the time a component is destroyed;
// onCreate needs it to be there.
void NavigationAgent::onDestroy() {
  if (NavigationWorld* world = runtime().findService<NavigationWorld>()) world->detach(*this);
}

// More than a getter: a live agent that is not yet in the crowd joins it here, which replays
// stopped_ and target_. A handle other than kNoAgent also means crowd() is not null, since
// dropping the crowd resets the handles.
int NavigationAgent::crowdAgent() const {
  NavigationWorld* world = runtime().findService<NavigationWorld>();
  return world ? world->crowdAgentOf(const_cast<NavigationAgent&>(*this)) : NavCrowd::kNoAgent;
}

bool NavigationAgent::setDestination(const glm::vec3& target) {
  // Stored before the crowd is asked, so an order given while there is no mesh returns false but
  // still takes effect once the agent joins.
  hasDestination_ = true;
  target_ = target;
  const int agent = crowdAgent();
  return agent != NavCrowd::kNoAgent && runtime().service<NavigationWorld>().crowd()->setDestination(agent, target);
}

void NavigationAgent::stop() { setStopped(true); }
void NavigationAgent::resume() { setStopped(false); }

void NavigationAgent::setStopped(bool stopped) {
  stopped_ = stopped;
  const int agent = crowdAgent();
  if (agent == NavCrowd::kNoAgent) return;
  NavCrowd& crowd = *runtime().service<NavigationWorld>().crowd();
  stopped ? crowd.stop(agent) : crowd.resume(agent);
}

void NavigationAgent::resetPath() {
  // Cleared before crowdAgent(), which could otherwise join the crowd and set off for the old
  // target.
  hasDestination_ = false;
  const int agent = crowdAgent();
  if (agent != NavCrowd::kNoAgent) runtime().service<NavigationWorld>().crowd()->clearDestination(agent);
}

float NavigationAgent::remainingDistance() const {
  const int agent = crowdAgent();
  return agent == NavCrowd::kNoAgent ? kUnknownDistance
                                     : runtime().service<NavigationWorld>().crowd()->remainingDistance(agent);
}

glm::vec3 NavigationAgent::velocity() const {
  const int agent = crowdAgent();
  return agent == NavCrowd::kNoAgent ? glm::vec3(0.0f) : runtime().service<NavigationWorld>().crowd()->velocity(agent);
}

void NavigationAgent::setVelocity(const glm::vec3& velocity) {
  const int agent = crowdAgent();
  if (agent != NavCrowd::kNoAgent) runtime().service<NavigationWorld>().crowd()->setVelocity(agent, velocity);
}

bool NavigationAgent::hasPath() const {
  const int agent = crowdAgent();
  return agent != NavCrowd::kNoAgent && runtime().service<NavigationWorld>().crowd()->hasPath(agent);
}

bool NavigationAgent::pathPending() const {
  const int agent = crowdAgent();
  return agent != NavCrowd::kNoAgent && runtime().service<NavigationWorld>().crowd()->pathPending(agent);
}

glm::vec3 NavigationAgent::destination() const {
  const int agent = crowdAgent();
  // Without a crowd handle the answer is the requested point as given, not snapped to the mesh;
  // without a destination it is where the object stands.
  if (agent == NavCrowd::kNoAgent || !hasDestination_) return hasDestination_ ? target_ : transform().position();
  return runtime().service<NavigationWorld>().crowd()->destination(agent);
}

bool NavigationAgent::isOnNavMesh() const {
  const int agent = crowdAgent();
  return agent != NavCrowd::kNoAgent && runtime().service<NavigationWorld>().crowd()->onMesh(agent);
}

bool NavigationAgent::warp(const glm::vec3& position) {
  // Moved first because joining the crowd inside crowdAgent() reads the transform. It also means
  // the object moves even when the result is false.
  transform().setPosition(position);
  const int agent = crowdAgent();
  if (agent == NavCrowd::kNoAgent) return false;
  return runtime().service<NavigationWorld>().warp(*this, position);
}

}  // namespace outrider
