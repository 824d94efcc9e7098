/*
 * Walks an enemy round a looping route and hands the frame to the inherited attack and avoid steps
 * while one of their flags is set. The first frame draws the random values, settles which route
 * applies and sends the agent to its first point; after that onFrame asks for another point on
 * each arrival. waypointIndex ties the parts together: it moves on as soon as a destination is
 * given, so it names the point after the one being walked to. Giving up an attack goes through the
 * same method, which is how the patrol starts again.
 */
#include "enemies/EnemyAICopy.h"

#include <algorithm>

#include "enemies/EnemyHealth.h"
#include "enemies/EnemyHealthCopy.h"
#include "platform/core/ComponentDefinition.h"
#include "platform/core/Runtime.h"

namespace outrider {

namespace {
const ComponentRegistration<EnemyAICopy> enemyAICopyRegistration("EnemyAICopy", [](ComponentDefinition<EnemyAICopy>& d) {
  d.field("waypoints", &EnemyAICopy::waypoints);
  d.field("autoWaypoints", &EnemyAICopy::autoWaypoints);
  d.field("rotationSpeed", &EnemyAICopy::rotationSpeed);
  d.field("attackTime", &EnemyAICopy::attackTime);
  d.field("minAttackTime", &EnemyAICopy::minAttackTime);
  d.field("maxAttackTime", &EnemyAICopy::maxAttackTime);
  d.field("avoidTime", &EnemyAICopy::avoidTime);
  d.field("patrolSpeed", &EnemyAICopy::patrolSpeed);
  d.field("runSpeed", &EnemyAICopy::runSpeed);
  d.field("projectileSpawnPoint", &EnemyAICopy::projectileSpawnPoint);
  d.field("gunTransform", &EnemyAICopy::gunTransform);
  d.field("enemyProjectileObjectPool", &EnemyAICopy::enemyProjectileObjectPool);
  d.field("ignoreDistance", &EnemyAICopy::ignoreDistance);
  d.field("minAvoidDistance", &EnemyAICopy::minAvoidDistance);
  d.field("maxAvoidDistance", &EnemyAICopy::maxAvoidDistance);
  d.field("gunShootSound", &EnemyAICopy::gunShootSound);
  describeRangedAttackTail(d);
  d.field("waypointIndex", &EnemyAICopy::waypointIndex);
  d.field("numberOfAutoWaypoints", &EnemyAICopy::numberOfAutoWaypoints);
  d.field("lengthOfPathAutoWaypoint", &EnemyAICopy::lengthOfPathAutoWaypoint);
  d.field("autoWaypointsArray", &EnemyAICopy::autoWaypointsArray);
  describeRangedAttackAim(d);
  d.operation("SetAttacking", &EnemyAICopy::SetAttacking);
  d.operation("SetStateVariablesToFalse", &EnemyAICopy::SetStateVariablesToFalse);
  d.operation("SetupAutoWaypoints", &EnemyAICopy::SetupAutoWaypoints);
  d.operation("VisitNextWaypoint", &EnemyAICopy::VisitNextWaypoint);
});
}  // namespace

void EnemyAICopy::onFirstFrame() {
  findCompanions();
  // Drawn once per enemy, so the shots of two enemies seldom sound exactly alike.
  if (gunShootSound) gunShootSound->pitch = runtime().random().range(0.8f, 1.2f);
  attacking = false;
  attackTime = runtime().random().range(minAttackTime, maxAttackTime);
  if (anim) anim->setBool("Attacking", false);
  if (navAgent) {
    navAgent->speed = patrolSpeed;
    navAgent->updateRotation = true;
  }
  // Must come before the first visit, which reads autoWaypoints to choose between the two lists.
  if (autoWaypoints || waypoints.empty()) SetupAutoWaypoints();
  VisitNextWaypoint();
}

void EnemyAICopy::onFrame() {
  // Attacking takes precedence over avoiding, and the route is looked at only when neither flag is
  // set. Arrival counts from 0.2 m, since an agent rarely stops exactly on its destination.
  if (attacking)
    attackStep();
  else if (avoiding)
    avoidCompletionCheck();
  else if (navAgent && navAgent->remainingDistance() < 0.2f)
    VisitNextWaypoint();
}

// The points are taken from the transform at the time of the call and stored in world space, so
// they stay put while the enemy walks and turns. With length 3, an unscaled and unturned enemy at
// the origin and two points, the route is (0,0,3) and (0,0,-3).
void EnemyAICopy::SetupAutoWaypoints() {
  if (waypoints.empty()) autoWaypoints = true;
  const float length = static_cast<float>(lengthOfPathAutoWaypoint);
  // Counts other than 2 and 4 are not a setting; below 0 is an empty route.
  autoWaypointsArray.assign(static_cast<std::size_t>(std::max(numberOfAutoWaypoints, 0)), glm::vec3(0.0f));
  const Transform& start = transform();
  if (autoWaypointsArray.size() == 4) {
    // Ahead, right, behind, left: clockwise seen from above.
    autoWaypointsArray[0] = start.pointToWorld(glm::vec3(0, 0, 1) * length);
    autoWaypointsArray[1] = start.pointToWorld(glm::vec3(1, 0, 0) * length);
    autoWaypointsArray[2] = start.pointToWorld(glm::vec3(0, 0, -1) * length);
    autoWaypointsArray[3] = start.pointToWorld(glm::vec3(-1, 0, 0) * length);
  } else if (autoWaypointsArray.size() >= 2) {
    // Back and forth through the start position.
    autoWaypointsArray[0] = start.pointToWorld(glm::vec3(0, 0, 1) * length);
    autoWaypointsArray[1] = start.pointToWorld(glm::vec3(0, 0, -1) * length);
  }
}

void EnemyAICopy::VisitNextWaypoint() {
  const std::size_t count = autoWaypoints ? autoWaypointsArray.size() : waypoints.size();
  if (count == 0) return;
  // An index outside the route, for instance one set in the scene for a longer list, starts again
  // at the first point.
  if (waypointIndex < 0 || static_cast<std::size_t>(waypointIndex) >= count) waypointIndex = 0;
  const std::size_t index = static_cast<std::size_t>(waypointIndex);
  if (autoWaypoints) {
    if (navAgent) navAgent->setDestination(autoWaypointsArray[index]);
  } else if (SceneObject* waypoint = waypoints[index].get()) {
    if (navAgent) navAgent->setDestination(waypoint->transform().position());
  }
  // Advances even if the placed waypoint is gone and no destination was set, so the next call
  // tries the following one. With four points the index runs 0, 1, 2, 3, 0.
  waypointIndex = index + 1 == count ? 0 : waypointIndex + 1;
}

// Adds an empty energy supply to the shared reasons; without an energy manager the shared reasons
// decide alone.
bool EnemyAICopy::shouldGiveUpAttack() const {
  return RangedEnemyAttack::shouldGiveUpAttack() || (energyManager && energyManager->outOfEnergy);
}

// The patrol needs a new destination here. If the attack began on the way to point 1 of 4,
// waypointIndex is already 2, so the walk resumes towards point 2.
void EnemyAICopy::giveUpAttack() {
  leaveAttack(patrolSpeed);
  VisitNextWaypoint();
}

}  // namespace outrider
