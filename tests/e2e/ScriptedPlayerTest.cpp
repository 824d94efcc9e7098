// The scripted player on the test track: it reaches points off its nose and
// behind it through the driving buttons alone, and stands where it stopped.

#include <gtest/gtest.h>

#include <filesystem>

#include "motorbike/BikeControl.h"
#include "platform/core/Runtime.h"
#include "support/ScriptedPlayer.h"

namespace outrider::testing {
namespace {

// Gives a test its own runtime with the test track loaded. The player is a local of the test body,
// so it is gone before the runtime it was built on.
class ScriptedPlayerTest : public ::testing::Test {
 protected:
  ScriptedPlayerTest() : runtime_(RuntimeConfig{std::filesystem::path(OUTRIDER_SOURCE_DIR) / "assets", {}, 1, true}) {
    runtime_.loadScene("TestTrack");
  }
  // Leaves the height out, so the y of 0 in the targets need not match the height at which the
  // bike rides.
  float flatDistance(const glm::vec3& a, const glm::vec3& b) { return glm::distance(glm::vec2(a.x, a.z), glm::vec2(b.x, b.z)); }
  Runtime runtime_;
};

TEST_F(ScriptedPlayerTest, StopsAtAPointOffToTheSideAndStandsThere) {
  ScriptedPlayer player(runtime_);
  const glm::vec3 target{-35.0f, 0.0f, 30.0f};
  ASSERT_TRUE(player.stopAt(target));
  EXPECT_LT(flatDistance(player.bikePosition(), target), 4.0f);  // within reach plus a short braking run
  player.wait(2.0f);
  EXPECT_LT(player.bike().speed, 1.0f);
  EXPECT_EQ(player.bike().accelFwd, 0.0f) << "every button is let go after a stop";
  EXPECT_EQ(player.bike().steerAmount, 0.0f);
}

TEST_F(ScriptedPlayerTest, FollowsARouteThatTurnsBackOnItself) {
  ScriptedPlayer player(runtime_);
  // The last leg runs from z = 110 back to z = 20, so the rider has to turn round to reach it.
  const std::vector<glm::vec3> route{{30.0f, 0.0f, 90.0f}, {-30.0f, 0.0f, 110.0f}, {0.0f, 0.0f, 20.0f}};
  ASSERT_TRUE(player.follow(route));
  EXPECT_LT(flatDistance(player.bikePosition(), route.back()), 3.5f);
  EXPECT_LT(player.secondsPlayed(), 60.0f);
}

TEST_F(ScriptedPlayerTest, EndsADriveWhenTheRunIsOverAndFindsNoHiddenControl) {
  ScriptedPlayer player(runtime_);
  // The target lies 500 away, too far for two seconds of riding, so it is the end condition that
  // makes rideTo return false.
  player.endWhen([&] { return player.secondsPlayed() > 2.0f; });
  EXPECT_FALSE(player.rideTo({0.0f, 0.0f, 500.0f}));
  EXPECT_NEAR(player.secondsPlayed(), 2.0f, 0.05f);
  EXPECT_EQ(player.bike().accelFwd, 1.0f) << "the throttle is still held when the drive ends";
  // A name with no control behind it is answered with false.
  EXPECT_FALSE(player.hold("NoSuchButton", true));
}

}  // namespace
}  // namespace outrider::testing
