// Hard riding on the test track: crashes count, and a bike that crashed,
// lies on its roof or hangs without ground is put back upright and rides on.

#include <cmath>
#include <string>

#include <gtest/gtest.h>

#include "TrackRun.h"
#include "platform/audio/AudioSource.h"
#include "platform/math/Math.h"
#include "platform/physics/WheelCollider.h"
#include "platform/core/SceneObject.h"
#include "platform/ui/Text.h"

namespace outrider::testing {
namespace {

struct Crash {
  const char* name;
  glm::vec3 from;
  float heading;
  float metresPerSecond;
};
void PrintTo(const Crash& c, std::ostream* out) { *out << c.name; }
std::string crashName(const ::testing::TestParamInfo<Crash>& info) { return info.param.name; }

// The wall across the far end of the track, and the ramp near the start.
const Crash kCrashes[] = {{"WallAt60MetresASecond", {0, 0.75f, 850}, 0.0f, 60.0f},
                          {"WallAt16MetresASecond", {0, 0.75f, 884}, 0.0f, 16.0f},
                          {"OffTheRampAt45MetresASecond", {-20, 0.75f, 40}, 0.0f, 45.0f},
                          {"OffTheRampSidewaysOn", {-30, 0.75f, 63}, 80.0f, 40.0f}};

class HardHit : public ::testing::TestWithParam<Crash> {};

TEST_P(HardHit, EndsUprightOnItsWheelsAndDrivesAgain) {
  const Crash& c = GetParam();
  TrackRun run;
  run.body->setPosition(c.from);
  run.body->setRotation(euler(0.0f, c.heading, 0.0f));
  run.body->setVelocity(euler(0.0f, c.heading, 0.0f) * glm::vec3(0, 0, c.metresPerSecond));
  run.bike->BikeAccelForward(1);
  bool crashed = false;
  run.until([&] {
    crashed = crashed || run.bike->crash;
    return false;
  }, 4.0f);
  // However it went, within 8 s it is upright on both wheels, not crashed, and not stuck.
  const float back = run.until([&] { return !run.bike->crash && run.upright() && run.bothWheelsDown(); }, 8.0f);
  ASSERT_GE(back, 0.0f) << "crashed " << crashed << ", up " << run.up();
  const glm::vec3 at = run.body->position();
  EXPECT_GT(at.y, 0.3f);
  EXPECT_LT(at.y, 2.0f);
  run.seconds(1.5f);
  EXPECT_GT(run.bike->speed, 10.0f) << "throttle held, the bike rides again";
  EXPECT_FALSE(run.bike->crash);
  if (c.metresPerSecond >= 60.0f) {
    EXPECT_TRUE(crashed) << "a wall at 60 m/s is a crash";
  }
  if (c.metresPerSecond <= 16.0f) {
    EXPECT_FALSE(crashed) << "a wall at 43 speed units is a knock, not a crash";
  }
}

INSTANTIATE_TEST_SUITE_P(TestTrack, HardHit, ::testing::ValuesIn(kCrashes), crashName);

TEST(BikeCrash, TumblesFreelyAndComesBackAfterTwoAndAHalfSeconds) {
  TrackRun run;
  run.body->setPosition({0, 0.75f, 850});
  run.body->setVelocity({0, 0, 60});
  const float hit = run.until([&] { return run.bike->crash; }, 3.0f);
  ASSERT_GT(hit, 0.0f);
  AudioSource* sound = run.bike->bikeSounds.lowCrash.get();
  ASSERT_NE(sound, nullptr) << "the bike template carries a crash sound";
  run.seconds(0.1f);
  EXPECT_EQ(run.body->constraints(), FreezeNone) << "a crashed bike is free to roll";
  EXPECT_FALSE(run.bike->wheels[0].collider->isLive());
  const float crashFor = run.until([&] { return !run.bike->crash; }, 4.0f);
  EXPECT_NEAR(crashFor + 0.1f, 2.5f, 0.1f);
  EXPECT_TRUE(run.upright());
  EXPECT_LT(glm::length(run.body->velocity()), 0.5f);
  EXPECT_LT(run.body->position().z, 850.0f) << "put back on the track before the wall";
}

struct Stuck {
  const char* name;
  glm::vec3 at;
  glm::vec3 angles;
};
void PrintTo(const Stuck& s, std::ostream* out) { *out << s.name; }
std::string stuckName(const ::testing::TestParamInfo<Stuck>& info) { return info.param.name; }

const Stuck kStuck[] = {{"OnItsRoof", {0, 0.6f, 30}, {0, 0, 180}},
                        {"OnItsSide", {0, 0.5f, 30}, {0, 0, 90}},
                        {"NoseDown", {0, 1.5f, 30}, {85, 0, 0}},
                        {"HungOnTheWallWithoutGround", {0, 4.5f, 899.2f}, {0, 0, 0}}};

class StuckBike : public ::testing::TestWithParam<Stuck> {};

TEST_P(StuckBike, IsPutBackUprightOnTheTrackAfterThreeSeconds) {
  const Stuck& s = GetParam();
  TrackRun run;
  run.bike->BikeAccelForward(1);
  run.seconds(2.0f);  // rides a little: its safe points lie on the road
  run.bike->BikeAccelForward(0);
  run.body->setPosition(s.at);
  run.body->setRotation(euler(s.angles));
  run.body->setVelocity(glm::vec3(0.0f));
  for (WheelComponent& w : run.bike->wheels) w.collider->stopSpinning();  // put there at rest
  const bool hung = std::string(s.name) == "HungOnTheWallWithoutGround";
  if (hung) {
    // Held up there above the wall, no wheel reaching anything, the way a bike
    // wedges on a rim.
    run.body->useGravity = false;
    run.body->drag = 25000.0f;
  }
  const float back = run.until([&] { return run.upright() && glm::distance(run.body->position(), s.at) > 2.0f; }, 5.0f);
  run.body->useGravity = true;
  if (hung) run.body->drag = 0.0f;
  EXPECT_GT(back, 2.5f);
  EXPECT_LT(back, 3.8f);
  run.seconds(1.0f);
  EXPECT_TRUE(run.bothWheelsDown());
  EXPECT_TRUE(run.upright());
  EXPECT_LT(std::fabs(run.body->position().x), 1.0f) << "on the road it rode";
}

INSTANTIATE_TEST_SUITE_P(TestTrack, StuckBike, ::testing::ValuesIn(kStuck), stuckName);

// Flat out in top gear into trouble, throttle held all along, as a hard player
// rides: once put back the dashboard reads as a standing bike's, from the first
// frame, and the bike pulls away in first.
struct TopGearTrouble {
  const char* name;
  glm::vec3 jump;  // where the ride in top gear is moved on to, keeping its speed
};
void PrintTo(const TopGearTrouble& t, std::ostream* out) { *out << t.name; }

const TopGearTrouble kTopGearTrouble[] = {{"IntoTheWall", {0, 0, 780}},
                                          {"LaunchedOffIntoTheAir", {0, 120, 0}}};

class TopGearPutBack : public ::testing::TestWithParam<TopGearTrouble> {};

TEST_P(TopGearPutBack, TheDashboardShowsAStandingBikeInFirst) {
  TrackRun run;
  SceneObject& panel = *run.runtime_.findByPath("Motorbike/Dashboard/Panel");
  const Text& gear = *run.runtime_.findByPath("Motorbike/Dashboard/Panel/Gear")->find<Text>();
  const Text& speed = *run.runtime_.findByPath("Motorbike/Dashboard/Panel/Speed")->find<Text>();
  run.bike->BikeAccelForward(1);
  ASSERT_GT(run.until([&] { return run.bike->currentGear == 5; }, 10.0f), 0.0f) << "full throttle reaches top gear";
  run.seconds(1.0f);
  run.body->setPosition(run.body->position() + GetParam().jump);
  glm::vec3 was = run.body->position();
  const float putBack = run.until([&] {
    const bool jumped = glm::distance(run.body->position(), was) > 5.0f;
    was = run.body->position();
    return jumped && !run.bike->crash;
  }, 8.0f);
  ASSERT_GT(putBack, 0.0f) << "put back";
  ASSERT_TRUE(panel.isInPlay()) << "the dashboard is on screen";
  EXPECT_EQ(speed.text, "0") << "the speed before the put-back";
  EXPECT_EQ(gear.text, "N") << "a standing bike";
  std::string shown = gear.text;  // every gear the dashboard showed, frame by frame
  run.until([&] {
    const std::string expected = run.bike->speed > 1.0f ? std::to_string(run.bike->currentGear) : "N";
    EXPECT_EQ(gear.text, expected) << "the dashboard's gear is the bike's";
    shown += gear.text;
    return false;
  }, 1.5f);
  EXPECT_EQ(shown.find_first_not_of("N1"), std::string::npos) << "shown after the put-back: " << shown;
  EXPECT_EQ(gear.text, "1") << "pulling away in first";
}

INSTANTIATE_TEST_SUITE_P(TestTrack, TopGearPutBack, ::testing::ValuesIn(kTopGearTrouble),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(BikeReset, GameOverAfterACrashLeavesTheBikeUprightAndRestartDrives) {
  TrackRun run;
  run.body->setPosition({0, 0.75f, 850});
  run.body->setVelocity({0, 0, 60});
  run.bike->BikeAccelForward(1);
  ASSERT_GT(run.until([&] { return run.bike->crash; }, 3.0f), 0.0f);
  run.seconds(0.8f);  // tumbling
  run.bike->ResetBikeGameOver();
  run.seconds(2.0f);
  EXPECT_FALSE(run.bike->crash);
  EXPECT_TRUE(run.upright()) << "angles " << run.bike->transform().angles().x << " " << run.bike->transform().angles().z;
  EXPECT_LT(glm::length(run.body->velocity()), 0.5f);
  run.bike->StartBikeAfterReset();
  run.bike->BikeAccelForward(1);
  run.seconds(3.0f);  // the reset point is 5 m up: the first 0.7 s is the drop
  EXPECT_GT(run.bike->speed, 20.0f);
  EXPECT_TRUE(run.upright());
}

}  // namespace
}  // namespace outrider::testing
