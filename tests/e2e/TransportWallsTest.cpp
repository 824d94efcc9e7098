// Flat out into the walls of the old town, as a hard player rides: the corner
// towers are as solid as they are drawn, and a bike held on the throttle
// against the town wall is put back when it rears up the wall, burns no fuel
// while it stands there, and backs off the wall on the brake.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include <glm/gtc/constants.hpp>

#include "e2e/TransportRun.h"
#include "motorbike/BikeControl.h"
#include "motorbike/BikeRecovery.h"
#include "platform/physics/WheelCollider.h"
#include "platform/render/MeshView.h"

namespace outrider::testing {
namespace {

constexpr float kRideFrame = 1.0f / 60.0f;

// A tower's drawn round, on the ground plane: the circle inside its facets.
struct DrawnRound {
  glm::vec2 centre;
  float radius;
};
DrawnRound roundOf(const SceneObject& tower) {
  const MeshView& view = *tower.find<MeshView>();
  const glm::vec3 at = tower.transform().position();
  return {{at.x, at.z}, view.size.x / 2 * std::cos(glm::pi<float>() / static_cast<float>(view.segments))};
}

struct TownCorner {
  const char* name;
  Points way;  // from the start to the ring road before the corner
  glm::vec3 corner;
};
void PrintTo(const TownCorner& corner, std::ostream* out) { *out << corner.name; }

class TownWallCorners : public ::testing::TestWithParam<TownCorner> {};

TEST_P(TownWallCorners, FlatOutIntoTheCornerTheBikeStaysOutOfTheTower) {
  const TownCorner& corner = GetParam();
  TransportRun run("Level3");
  std::vector<DrawnRound> towers;
  for (int i = 0; i < 4; ++i) towers.push_back(roundOf(*run.runtime().findByPath("Towers/Tower" + std::to_string(i))));
  float deepest = 0.0f;  // metres inside a tower's round
  run.player().eachFrame([&] {
    const glm::vec3 at = run.player().bikePosition();
    for (const DrawnRound& tower : towers)
      deepest = std::max(deepest, tower.radius - glm::distance(glm::vec2(at.x, at.z), tower.centre));
  });
  ASSERT_TRUE(run.player().follow(corner.way));
  Riding flatOut;
  flatOut.cruiseSpeed = 200.0f;
  flatOut.arriveRadius = 0.5f;
  flatOut.timeoutSeconds = 8.0f;
  run.player().rideTo(corner.corner, flatOut);
  EXPECT_LE(deepest, 0.0f) << "the bike rode " << deepest << " m into a tower";
}

INSTANTIATE_TEST_SUITE_P(
    OldTown, TownWallCorners,
    ::testing::Values(TownCorner{"SouthWest", {}, {-78, 0, -78}},
                      TownCorner{"SouthEast", {{40, 0, -72}}, {78, 0, -78}},
                      TownCorner{"NorthWest", {{-72, 0, -66}, {-72, 0, 40}}, {-78, 0, 78}},
                      TownCorner{"NorthEast", {{60, 0, -72}, {72, 0, -60}, {72, 0, 40}}, {78, 0, 78}}),
    [](const auto& info) { return std::string(info.param.name); });

// Straight ahead of the start the town wall's inner face stands at x = -78.
TEST(TownWall, HeldOnTheThrottleAgainstItTheBikeIsPutBackOrStandsBurningNothingAndBacksOffOnTheBrake) {
  TransportRun run("Level3");
  BikeControl& bike = run.player().bike();
  float moving = 0.0f;      // seconds faster than a crawl
  float pushing = 0.0f;     // seconds at a crawl or standing with the throttle held
  float tipped = 0.0f, longestTipped = 0.0f;  // off its wheels or more than 60 degrees over
  auto touching = [&](int wheel) { return bike.wheels[wheel].collider->isGrounded(); };
  auto wallGap = [&] { return run.player().bikePosition().x + 78.0f; };
  auto standingAtTheWall = [&] {
    return touching(0) && touching(1) && bike.transform().up().y > 0.9f && bike.speed <= FuelManager::kIdleSpeed &&
           wallGap() < 2.0f;
  };
  // Rides for seconds, or until `until` holds; true if it did.
  auto ride = [&](float seconds, const std::function<bool()>& until) {
    for (float t = 0.0f; t < seconds; t += kRideFrame) {
      run.player().wait(kRideFrame);
      if (bike.speed > FuelManager::kIdleSpeed) moving += kRideFrame;
      else if (bike.accelFwd > 0.0f) pushing += kRideFrame;
      tipped = !(touching(0) || touching(1)) || bike.transform().up().y < 0.5f ? tipped + kRideFrame : 0.0f;
      longestTipped = std::max(longestTipped, tipped);
      if (until && until()) return true;
    }
    return false;
  };
  ASSERT_TRUE(run.player().hold("AccelerateButton", true));
  ride(40.0f, nullptr);
  EXPECT_GT(pushing, 10.0f) << "the bike hardly met the wall";
  EXPECT_NEAR(run.fuel().maxFuelAmount - run.fuel().fuelAmount, moving, 2 * kRideFrame)
      << "fuel burnt against the wall, where the bike does not move";
  EXPECT_FALSE(run.runtime().events().recorded("bike.put-back").empty());
  // A tip that ends in a crash (a hard knock while over) waits out the crash's time too.
  EXPECT_LT(longestTipped, BikeRecovery::kCrashSeconds + BikeRecovery::kStuckSeconds + 0.1f)
      << "the bike lay tipped against the wall and was not put back";

  // Then back off from where it stands on its wheels against the wall.
  ASSERT_TRUE(ride(10.0f, standingAtTheWall));
  const float fuelAtTheWall = run.fuel().fuelAmount;
  const float gapAtTheWall = wallGap();
  const size_t putBacks = run.runtime().events().recorded("bike.put-back").size();
  ASSERT_TRUE(run.player().hold("AccelerateButton", false));
  ASSERT_TRUE(run.player().hold("BrakeButton", true));
  ride(3.0f, nullptr);
  EXPECT_EQ(run.runtime().events().recorded("bike.put-back").size(), putBacks);
  EXPECT_GT(wallGap(), gapAtTheWall + 3.0f) << "the brake did not back the bike off the wall";
  EXPECT_LT(run.fuel().fuelAmount, fuelAtTheWall) << "backing off is riding: it burns fuel";
}

}  // namespace
}  // namespace outrider::testing
