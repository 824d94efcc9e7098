/*
 * Walks crowd agents over small test worlds in fixed time steps and checks where they go, how
 * fast, and what distance they report. The fixture builds a mesh and then a crowd on it; a test
 * adds an agent, gives it a destination and calls update() to plan and move. walk() repeats that
 * until the agent is close, while track() adds up the distance covered and notes any step inside
 * the wall. The remaining distance follows the planned path once there is one, which is why tests
 * use it to detect arrival.
 */
#include <cmath>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "platform/navigation/NavCrowd.h"
#include "platform/navigation/NavMesh.h"
#include "tests/platform/navigation/NavTestWorlds.h"
#include "support/FrameStep.h"

namespace outrider {
namespace {

using testing::kFrame;

class NavCrowdTest : public ::testing::Test {
protected:
  void SetUp() override { useWorld(test::floorWithWall()); }

  void useWorld(const NavMeshGeometry& geometry) {
    // The crowd is built on the mesh, so the old crowd goes before its mesh is replaced.
    crowd.reset();
    std::string error;
    mesh = NavMesh::build(geometry, NavMeshSettings{}, error);
    ASSERT_TRUE(mesh) << error;
    crowd = std::make_unique<NavCrowd>(*mesh);
  }

  // Steps until the agent's remaining distance drops below `within`; the frames taken, or -1.
  int walk(int agent, float within, int maxFrames = 60 * 30) {
    for (int frame = 0; frame < maxFrames; ++frame) {
      crowd->update(kFrame);
      track(agent);
      // The distance is read after the update, so success is at least 1 and callers can test for a
      // result above 0.
      if (crowd->remainingDistance(agent) < within) return frame + 1;
    }
    return -1;
  }

  // Follows one agent at a time, measuring from the position of the previous call. Anything that
  // moves the agent without walking has to reset last, or the jump counts as distance travelled.
  void track(int agent) {
    const glm::vec3 p = crowd->position(agent);
    travelled += glm::distance(p, last);
    last = p;
    // The wall's footprint, grown by a little less than the agent radius.
    if (std::abs(p.x) < 0.5f + 0.3f && std::abs(p.z) < 6.0f + 0.3f) enteredWall = true;
  }

  int addAgent(const glm::vec3& at, NavAgentParams params = {}) {
    const int agent = crowd->addAgent(at, params);
    // The crowd may settle the agent slightly away from the requested point, so tracking starts
    // from where it really stands.
    last = crowd->position(agent);
    return agent;
  }

  // Declared before the crowd so that it is destroyed after it.
  std::unique_ptr<NavMesh> mesh;
  std::unique_ptr<NavCrowd> crowd;
  glm::vec3 last{0.0f};
  float travelled = 0.0f;
  bool enteredWall = false;
};

TEST_F(NavCrowdTest, WalksAroundAnObstacleToItsDestination) {
  const int agent = addAgent({-8, 0, 0});
  ASSERT_NE(agent, NavCrowd::kNoAgent);
  ASSERT_TRUE(crowd->onMesh(agent));
  ASSERT_TRUE(crowd->setDestination(agent, {8, 0, 0}));

  // Planning happens inside update(), so there is no path to measure until it has run once.
  crowd->update(kFrame);
  ASSERT_TRUE(crowd->hasPath(agent));
  // Round the 12 m wall: about 2 * sqrt(8² + 6.5²) ≈ 20.6 m, well over the 16 m straight line.
  EXPECT_GT(crowd->remainingDistance(agent), 19.0f);

  ASSERT_GT(walk(agent, 0.5f), 0) << "stuck at " << crowd->position(agent).x << ", " << crowd->position(agent).z;
  EXPECT_FALSE(enteredWall);
  EXPECT_GT(travelled, 18.0f);
  // The height counts in this distance too, and the mesh can lie a little above the floor, hence
  // slightly more than the 0.5 at which the walk ended.
  EXPECT_LT(glm::distance(crowd->position(agent), glm::vec3(8, 0, 0)), 0.6f);
  // It comes to rest there.
  for (int i = 0; i < 120; ++i) crowd->update(kFrame);
  EXPECT_LT(glm::length(crowd->velocity(agent)), 0.1f);
  EXPECT_LT(crowd->remainingDistance(agent), 0.2f);
}

TEST_F(NavCrowdTest, VelocityFollowsTheSpeedAndAcceleration) {
  NavAgentParams params;
  params.speed = 2.0f;
  params.acceleration = 4.0f;
  const int agent = addAgent({-15, 0, 10}, params);
  ASSERT_TRUE(crowd->setDestination(agent, {15, 0, 10}));
  crowd->update(kFrame);
  crowd->update(kFrame);
  // Two frames of 4 m/s² is far below the top speed.
  EXPECT_LT(glm::length(crowd->velocity(agent)), 0.2f);
  // Top speed takes 2 / 4 = 0.5 s to reach, and the 30 m course keeps the agent far from braking
  // at the end.
  for (int i = 0; i < 120; ++i) crowd->update(kFrame);
  EXPECT_NEAR(glm::length(crowd->velocity(agent)), 2.0f, 0.05f);
  // The row at z = 10 passes clear of the wall, which ends at z = 6, so nearly all the speed is
  // along x.
  EXPECT_GT(crowd->velocity(agent).x, 1.9f);
}

TEST_F(NavCrowdTest, StopsAndResumesAlongTheSamePath) {
  const int agent = addAgent({-8, 0, 0});
  ASSERT_TRUE(crowd->setDestination(agent, {8, 0, 0}));
  for (int i = 0; i < 90; ++i) crowd->update(kFrame);
  ASSERT_GT(glm::length(crowd->velocity(agent)), 1.0f);

  // Stopping only holds the agent back: the path and its remaining length stay, so resume() needs
  // no new destination.
  crowd->stop(agent);
  EXPECT_TRUE(crowd->isStopped(agent));
  for (int i = 0; i < 60; ++i) crowd->update(kFrame);  // brakes to a standstill
  const glm::vec3 halted = crowd->position(agent);
  const float remaining = crowd->remainingDistance(agent);
  for (int i = 0; i < 120; ++i) crowd->update(kFrame);
  EXPECT_LT(glm::distance(crowd->position(agent), halted), 0.01f);
  EXPECT_LT(glm::length(crowd->velocity(agent)), 0.01f);
  EXPECT_TRUE(crowd->hasPath(agent));
  EXPECT_NEAR(crowd->remainingDistance(agent), remaining, 0.01f);
  // Shows that it halted on the way and had not simply arrived.
  EXPECT_GT(remaining, 2.0f);

  crowd->resume(agent);
  EXPECT_FALSE(crowd->isStopped(agent));
  ASSERT_GT(walk(agent, 0.5f), 0);
  EXPECT_FALSE(enteredWall);
}

TEST_F(NavCrowdTest, SettingTheVelocityToZeroHaltsAtOnce) {
  const int agent = addAgent({-15, 0, 10});
  ASSERT_TRUE(crowd->setDestination(agent, {15, 0, 10}));
  for (int i = 0; i < 90; ++i) crowd->update(kFrame);
  // stop() alone brakes over several frames. Clearing the velocity removes the slide, and stop()
  // then keeps the next update from speeding the agent up again.
  crowd->setVelocity(agent, glm::vec3(0.0f));
  crowd->stop(agent);
  const glm::vec3 at = crowd->position(agent);
  crowd->update(kFrame);
  EXPECT_LT(glm::distance(crowd->position(agent), at), 0.01f);
}

TEST_F(NavCrowdTest, ZeroSpeedOrZeroTimeMovesNothing) {
  NavAgentParams still;
  // An agent with no speed still gets a path; it just never moves along it.
  still.speed = 0.0f;
  const int idle = addAgent({-15, 0, -10}, still);
  const int walker = addAgent({-15, 0, 10});
  const glm::vec3 idleStart = crowd->position(idle), walkerStart = crowd->position(walker);
  ASSERT_TRUE(crowd->setDestination(idle, {15, 0, -10}));
  ASSERT_TRUE(crowd->setDestination(walker, {15, 0, 10}));
  // Both agents have destinations by now, so only the zero time step keeps the walker in place.
  for (int i = 0; i < 30; ++i) crowd->update(0.0f);
  EXPECT_LT(glm::distance(crowd->position(walker), walkerStart), 0.001f);
  for (int i = 0; i < 60; ++i) crowd->update(kFrame);
  EXPECT_LT(glm::distance(crowd->position(idle), idleStart), 0.001f);
  EXPECT_TRUE(crowd->hasPath(idle));
  EXPECT_GT(crowd->position(walker).x, -14.0f);
}

TEST_F(NavCrowdTest, StoppingDistanceEndsTheWalkShortOfTheDestination) {
  NavAgentParams params;
  params.stoppingDistance = 3.0f;
  const int agent = addAgent({-15, 0, 10}, params);
  ASSERT_TRUE(crowd->setDestination(agent, {5, 0, 10}));
  // The agent has about 17 m to cover before the stopping distance; at 3.5 m/s that is some 5 s.
  for (int i = 0; i < 60 * 12; ++i) crowd->update(kFrame);
  // Braking starts at 3 m and takes 3.5² / (2 * 8) ≈ 0.77 m, so about 2.2 m should be left.
  const float remaining = crowd->remainingDistance(agent);
  EXPECT_LE(remaining, 3.0f);
  EXPECT_GT(remaining, 1.5f);  // braking from 3.5 m/s at 8 m/s² takes under a metre
  EXPECT_LT(glm::length(crowd->velocity(agent)), 0.05f);
}

// Destinations the agent cannot stand on: it heads for the closest point it can reach.
struct OffMeshCase {
  const char* name;
  glm::vec3 destination;
  glm::vec3 expectedEnd;
  float tolerance;
};
// GoogleTest finds this by argument type and prints the name instead of the raw bytes.
void PrintTo(const OffMeshCase& c, std::ostream* out) { *out << c.name; }

class OffMeshDestination : public NavCrowdTest, public ::testing::WithParamInterface<OffMeshCase> {};

TEST_P(OffMeshDestination, LeadsToTheNearestReachablePoint) {
  // SetUp() has already built the wall world; this swaps it before any agent is added.
  useWorld(test::floorWithIsland());
  const OffMeshCase& c = GetParam();
  const int agent = addAgent({-8, 0, 12});
  ASSERT_TRUE(crowd->setDestination(agent, c.destination));
  // Arrival is measured to the reachable point, not to the one asked for: in the BeyondTheEdge
  // case that lies some 40 m further out.
  ASSERT_GT(walk(agent, 0.2f), 0) << "at " << crowd->position(agent).x << ", " << crowd->position(agent).z
                                  << " remaining " << crowd->remainingDistance(agent);
  EXPECT_TRUE(crowd->hasPath(agent));
  const glm::vec3 end = crowd->position(agent);
  EXPECT_LT(glm::distance(glm::vec2(end.x, end.z), glm::vec2(c.expectedEnd.x, c.expectedEnd.z)), c.tolerance)
      << "ended at " << end.x << ", " << end.y << ", " << end.z;
  // The end has to be at floor level, not on the platform or up in the air.
  EXPECT_NEAR(end.y, 0.0f, 0.3f);
}

// The lambda turns each case's name into part of the test name, so names must be unique and made
// of letters, digits or underscores. At x = -0.2 the wall's left side is the nearer one, hence an
// end at -1 and not at 1.
INSTANTIATE_TEST_SUITE_P(
    Cases, OffMeshDestination,
    ::testing::Values(
        // Inside the wall: the floor just beside it (wall half width 0.5 + agent radius 0.5).
        OffMeshCase{"InsideAnObstacle", {-0.2f, 1.0f, 2.0f}, {-1.0f, 0, 2.0f}, 0.4f},
        // Far beyond the floor's edge at x = -20: the edge, less the agent radius.
        OffMeshCase{"BeyondTheEdge", {-60.0f, 0.0f, 12.0f}, {-19.4f, 0, 12.0f}, 0.7f},
        // High above the floor with nothing under it but floor.
        OffMeshCase{"HighInTheAir", {-12.0f, 25.0f, 12.0f}, {-12.0f, 0, 12.0f}, 0.3f},
        // On a platform with no way up: the floor at the foot of its nearest side (x = 14).
        OffMeshCase{"OnAnUnreachablePlatform", {14.5f, 3.0f, 0.0f}, {13.5f, 0, 0.0f}, 0.7f}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(NavCrowdTest, ChasingATargetThatMovesEveryFrameCatchesUp) {
  const int agent = addAgent({-15, 0, -15});
  glm::vec3 target(-10, 0, 15);
  int frames = 0;
  for (; frames < 60 * 30; ++frames) {
    target.x = std::min(target.x + 1.0f * kFrame, 15.0f);  // walking pace, slower than the agent
    // A new destination each frame must not keep the agent waiting for a plan, or it would never
    // get going.
    ASSERT_TRUE(crowd->setDestination(agent, target));
    crowd->update(kFrame);
    track(agent);
    // Leaving here keeps the frame count of the catch; without a catch it runs to 1800 and fails
    // the limit of 1200.
    if (glm::distance(crowd->position(agent), target) < 0.5f) break;
  }
  EXPECT_LT(frames, 60 * 20);
  EXPECT_FALSE(enteredWall);
}

TEST_F(NavCrowdTest, RemainingDistanceIsUnknownWithoutADestinationAndNeverZeroWhilePlanning) {
  const int agent = addAgent({-8, 0, 0});
  EXPECT_EQ(crowd->remainingDistance(agent), kUnknownDistance);
  EXPECT_FALSE(crowd->hasPath(agent));
  ASSERT_TRUE(crowd->setDestination(agent, {8, 0, 0}));
  // Before the crowd has planned, the straight line stands in for the path.
  EXPECT_TRUE(crowd->pathPending(agent));
  // From -8 to 8 is 16 m, straight through the wall. A 0 here would look like having arrived.
  EXPECT_NEAR(crowd->remainingDistance(agent), 16.0f, 0.1f);
  crowd->clearDestination(agent);
  EXPECT_EQ(crowd->remainingDistance(agent), kUnknownDistance);
}

TEST_F(NavCrowdTest, WarpKeepsTheDestination) {
  const int agent = addAgent({-8, 0, 0});
  ASSERT_TRUE(crowd->setDestination(agent, {8, 0, 0}));
  for (int i = 0; i < 30; ++i) crowd->update(kFrame);
  // The warp clears the speed but keeps the old goal, so the agent walks the 10 m back to z = 0
  // without being told again.
  ASSERT_TRUE(crowd->warp(agent, {8, 0, 10}));
  const glm::vec3 at = crowd->position(agent);
  EXPECT_LT(glm::distance(glm::vec2(at.x, at.z), glm::vec2(8, 10)), 0.01f);
  EXPECT_NEAR(at.y, 0.0f, 0.3f);  // on the mesh, which lies up to a cell height above the floor
  EXPECT_EQ(glm::length(crowd->velocity(agent)), 0.0f);
  // The jump was not walking, so tracking starts afresh from here.
  last = crowd->position(agent);
  ASSERT_GT(walk(agent, 0.5f), 0);
  EXPECT_LT(glm::distance(crowd->position(agent), glm::vec3(8, 0, 0)), 0.6f);
}

TEST_F(NavCrowdTest, AnAgentFarFromTheMeshStaysOffItUntilWarpedOn) {
  // At 40 m up there is no mesh within reach. The agent still gets a number, but destinations are
  // refused and updates have to cope with it.
  const int agent = addAgent({0, 40, 0});
  ASSERT_NE(agent, NavCrowd::kNoAgent);
  EXPECT_FALSE(crowd->onMesh(agent));
  EXPECT_FALSE(crowd->setDestination(agent, {8, 0, 0}));
  EXPECT_EQ(crowd->remainingDistance(agent), kUnknownDistance);
  crowd->update(kFrame);
  EXPECT_TRUE(crowd->warp(agent, {-8, 0.5f, 0}));
  EXPECT_TRUE(crowd->onMesh(agent));
  // The earlier request was refused, not remembered, so it is made again.
  EXPECT_TRUE(crowd->setDestination(agent, {8, 0, 0}));
}

TEST_F(NavCrowdTest, AgentsPushApartAndAFullCrowdRefusesMore) {
  // A second crowd with room for two, on the same mesh.
  NavCrowd small(*mesh, 2);
  const int a = small.addAgent({-15, 0, 0}, {});
  const int b = small.addAgent({-15, 0, 0.1f}, {});
  EXPECT_EQ(small.addAgent({-15, 0, 5}, {}), NavCrowd::kNoAgent);
  for (int i = 0; i < 60; ++i) small.update(kFrame);
  // They start 0.1 m apart with radii of 0.5, so they overlap until pushed towards 1 m; 0.8 allows
  // for some give.
  EXPECT_GT(glm::distance(small.position(a), small.position(b)), 0.8f);
  small.removeAgent(a);
  // Checked before the next addAgent(), which can hand the freed place out again.
  EXPECT_FALSE(small.valid(a));
  EXPECT_NE(small.addAgent({-15, 0, 5}, {}), NavCrowd::kNoAgent);
  EXPECT_EQ(small.agentCount(), 2);
}

}  // namespace
}  // namespace outrider
