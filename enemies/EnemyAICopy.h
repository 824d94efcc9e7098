#pragma once
// A ranged enemy that patrols: walks its route (waypoints placed in the scene,
// or two or four points it lays out round its start), attacks and avoids as
// every ranged enemy does (RangedEnemyAttack.h) once something calls
// SetAttacking (its PatrolAttackTrigger in the templates), and gives up when
// the bike is beyond ignoreDistance or out of energy, back to the waypoint that
// was next. It never switches itself off; its health does that at the defeat.

#include <cstdint>
#include <vector>

#include "enemies/RangedEnemyAttack.h"
#include "platform/audio/AudioSource.h"

namespace outrider {

class EnemyAICopy : public RangedEnemyAttack {
 public:
  std::vector<Ref<SceneObject>> waypoints;
  bool autoWaypoints = false;  // also set when no waypoints are placed
  float patrolSpeed = 3.0f;    // m/s on the route
  Ref<AudioSource> gunShootSound;
  std::int32_t waypointIndex = 0;           // the next point of the route
  std::int32_t numberOfAutoWaypoints = 2;   // 2: ahead and behind; 4: ahead, right, behind, left
  std::int32_t lengthOfPathAutoWaypoint = 3;  // m from the start position
  std::vector<glm::vec3> autoWaypointsArray;

  void onFirstFrame() override;
  void onFrame() override;

  void SetupAutoWaypoints();
  void VisitNextWaypoint();

 protected:
  bool shouldGiveUpAttack() const override;
  void giveUpAttack() override;
  // Level up to 1.5 m of height difference, never steeper than 5.
  ShotSlope shotSlope() const override { return {1.5f, 5.0f}; }
};

}  // namespace outrider
