// The chase camera on the test track: never behind a wall or inside a slope,
// and following the drawn bike smoothly.

#include <cmath>
#include <vector>

#include <gtest/gtest.h>

#include "TrackRun.h"
#include "motorbike/BikeCamera.h"
#include "platform/math/Math.h"

namespace outrider::testing {
namespace {

SceneObject& camera(TrackRun& run) { return *run.runtime_.findByTag("MainCamera"); }

TEST(ChaseView, PullsInFrontOfAWallBehindTheBike) {
  TrackRun run;
  // Backed up against the wall across the end of the track (its near face at z = 899.5), facing back down it.
  run.body->setPosition({0, 0.75f, 898.0f});
  run.body->setRotation(euler(0.0f, 180.0f, 0.0f));
  run.body->setVelocity(glm::vec3(0.0f));
  run.seconds(2.0f);
  const glm::vec3 at = camera(run).transform().position();
  EXPECT_LT(at.z, 899.5f - 0.1f) << "the camera is in or behind the wall";
  EXPECT_GT(at.z, run.body->position().z) << "still behind the bike";
}

TEST(ChaseView, KeepsItsDistanceWhereNothingIsInTheWay) {
  TrackRun run;
  run.seconds(1.0f);
  const BikeCamera& chase = *camera(run).find<BikeCamera>();
  const glm::vec3 lookFrom = run.bike->transform().position() + glm::vec3(0, chase.height1, 0);
  EXPECT_NEAR(glm::distance(camera(run).transform().position(), lookFrom), chase.distance1, 0.05f);
}

TEST(ChaseView, MovesEveryFrameWhileTheBikeRides) {
  TrackRun run;
  run.bike->BikeAccelForward(1);
  run.seconds(3.0f);
  std::vector<glm::vec3> seen;
  for (int i = 0; i < 30; ++i) {
    run.seconds(1.0f / 60.0f);
    seen.push_back(camera(run).transform().position());
  }
  for (size_t i = 1; i < seen.size(); ++i) {
    const float step = glm::distance(seen[i], seen[i - 1]);
    EXPECT_GT(step, 0.05f) << "frame " << i << " repeats the last";
    EXPECT_LT(step, 1.0f) << "frame " << i << " jumps";
  }
}

}  // namespace
}  // namespace outrider::testing
