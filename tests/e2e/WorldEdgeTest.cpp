// Full throttle for a minute never takes the bike out of the world: in the
// timed run the rock rim at the edge of the hills stops it (a crash into it
// puts the bike back where it last rode safely); in the islands run the sea
// ends the run and game over parks the bike.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "e2e/GameRun.h"
#include "platform/render/Terrain.h"

namespace outrider::e2e {
namespace {

// Throttle from the start; a steer after the first ring (its seconds keep the
// timed run going past the minute, so the bike is where the ride left it).
struct Ride {
  const char* name;
  const char* steer;  // nullptr: straight on
  double steerSeconds;
};
void PrintTo(const Ride& ride, std::ostream* out) { *out << ride.name; }

// Straight on meets the rim on the far side of the hills, the steers the two sides.
const Ride kRides[] = {{"StraightOn", nullptr, 0.0}, {"BearLeft", "LeftButton", 1.0}, {"BearRight", "RightButton", 1.2}};

std::vector<Json> flatOut(const Ride& ride) {
  std::vector<Json> lines{{{"t", 0.5}, {"press", "AccelerateButton"}}};
  if (ride.steer) {
    lines.push_back({{"t", 2.5}, {"press", ride.steer}});
    lines.push_back({{"t", 2.5 + ride.steerSeconds}, {"release", ride.steer}});
  }
  return lines;
}

glm::vec3 vec3(const Json& v) { return {v[0].get<float>(), v[1].get<float>(), v[2].get<float>()}; }

// The scene's ground as the dump describes it.
struct Hills {
  Terrain terrain;
  glm::vec3 centre{0.0f};

  explicit Hills(const GameRun& run) {
    const Json fields = run.component("Hills", "Terrain");
    EXPECT_FALSE(fields.is_null()) << "no ground named Hills";
    if (fields.is_null()) return;
    centre = vec3(run.object("Hills")["position"]);
    terrain.size = {fields["size"][0].get<float>(), fields["size"][1].get<float>()};
    terrain.height = fields["height"];
    terrain.featureSize = fields["featureSize"];
    terrain.octaves = fields["octaves"];
    terrain.seed = fields["seed"];
    terrain.flatRadius = fields["flatRadius"];
  }
  float groundUnder(glm::vec3 p) const { return centre.y + terrain.localHeight(p.x - centre.x, p.z - centre.z); }
  // How far inside the ground's square a point is (negative: outside it).
  float inside(glm::vec3 p) const {
    const glm::vec2 half = terrain.size * 0.5f;
    return std::min({p.x - (centre.x - half.x), centre.x + half.x - p.x, p.z - (centre.z - half.y),
                     centre.z + half.y - p.z});
  }
};

class TimedRunWorldEdge : public ::testing::TestWithParam<Ride> {};

TEST_P(TimedRunWorldEdge, AMinuteFlatOutStaysInsideTheRockRimOnTheGround) {
  const Ride& ride = GetParam();
  GameRun run(std::string("rim-") + ride.name);
  run.input(flatOut(ride));
  ASSERT_EQ(run.play("MainGame", 60.0f), 0) << run.stderrText();
  ASSERT_TRUE(run.events("pointrun.over").empty()) << "game over parks the bike: the ride proves nothing";
  const Hills hills(run);
  const glm::vec3 bike = vec3(run.object("Motorbike")["position"]);
  // The drawn and solid ground is faceted; its height function is smooth: a metre and a half covers the difference.
  EXPECT_GT(bike.y, hills.groundUnder(bike) - 1.5f) << "under the ground at " << bike.x << ", " << bike.z;
  EXPECT_GT(hills.inside(bike), 0.0f) << "out of the world at " << bike.x << ", " << bike.z;
}

INSTANTIATE_TEST_SUITE_P(FlatOut, TimedRunWorldEdge, ::testing::ValuesIn(kRides),
                         [](const auto& info) { return std::string(info.param.name); });

class IslandsRunWorldEdge : public ::testing::TestWithParam<Ride> {};

TEST_P(IslandsRunWorldEdge, AMinuteFlatOutEndsInTheSeaWithTheBikeParkedOnTheStartIsland) {
  const Ride& ride = GetParam();
  GameRun run(std::string("sea-edge-") + ride.name);
  run.input(flatOut(ride));
  ASSERT_EQ(run.play("Islands", 60.0f), 0) << run.stderrText();
  EXPECT_EQ(run.calls("FellIntoWater").size(), 1u);
  EXPECT_EQ(run.events("pointrun.over").size(), 1u);
  const glm::vec3 bike = vec3(run.object("Motorbike")["position"]);
  EXPECT_NEAR(bike.x, 45.0f, 1.0f);
  EXPECT_NEAR(bike.z, 50.0f, 1.0f);
  EXPECT_GT(bike.y, 5.0f);
}

INSTANTIATE_TEST_SUITE_P(FlatOut, IslandsRunWorldEdge, ::testing::ValuesIn(kRides),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace outrider::e2e
