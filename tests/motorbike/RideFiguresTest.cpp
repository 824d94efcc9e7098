// The ride figures the bike is tuned for, measured on the flat of the test track.

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <ostream>
#include <string>

#include <gtest/gtest.h>

#include "TrackRun.h"

namespace outrider::testing {
namespace {

// Full throttle from rest, the bike kept on the long straight.
struct Figures {
  float to100 = -1.0f;     // seconds
  float topSpeed = 0.0f;   // speed units
  float stopFrom100 = 0.0f;  // metres
  float coasting = 0.0f;   // m/s² lost without throttle from about 100
  float reverseTop = 0.0f;  // speed units
};

void keepOnTheStraight(TrackRun& run) {
  const glm::vec3 at = run.body->position();
  if (at.z > 700.0f) run.body->setPosition({at.x, at.y, at.z - 600.0f});
}

float topSpeed(TrackRun& run, bool nitro, float seconds) {
  run.bike->BikeAccelForward(1);
  float top = 0.0f;
  for (int i = 0; i < static_cast<int>(seconds * 60); ++i) {
    run.bike->BikeShift(nitro && (i / 60) % 10 < 5 && i > 60 * 30);  // nitro in bursts, once at speed
    run.seconds(1.0f / 60.0f);
    keepOnTheStraight(run);
    if (i > 60 * 30) top = std::max(top, run.bike->speed);
  }
  run.bike->BikeShift(false);
  return top;
}

TEST(RideFigures, PickUpTopSpeedNitroBrakingAndCoastingOnTheFlat) {
  TrackRun run;
  Figures f;
  run.bike->BikeAccelForward(1);
  f.to100 = run.until([&] { return run.bike->speed >= 100.0f; }, 30.0f);
  // Coasting from 100: two seconds without throttle, after the half second
  // in which the engine's revs die away (it still pulls then).
  run.bike->BikeAccelForward(0);
  run.seconds(0.5f);
  const float before = glm::length(run.body->velocity());
  run.seconds(2.0f);
  f.coasting = (before - glm::length(run.body->velocity())) / 2.0f;
  // Back to 100, then the brake.
  run.bike->BikeAccelForward(1);
  run.until([&] { return run.bike->speed >= 100.0f; }, 30.0f);
  run.bike->BikeAccelForward(0);
  run.bike->BikeAccelBack(-1);
  const glm::vec3 from = run.body->position();
  run.until([&] { return run.bike->speed < 0.5f; }, 20.0f);
  f.stopFrom100 = glm::distance(from, run.body->position());
  // Reverse: keep the brake held.
  run.seconds(1.0f);
  run.until([&] {
    f.reverseTop = std::max(f.reverseTop, run.bike->speed);
    return false;
  }, 8.0f);
  run.bike->BikeAccelBack(0);
  run.body->setPosition({0, 0.75f, 100});
  run.body->setRotation(glm::quat(1, 0, 0, 0));
  const float plain = topSpeed(run, false, 60.0f);
  const float boosted = topSpeed(run, true, 40.0f);
  std::printf("0-100 %.2f s, top %.0f, with nitro %.0f, stop from 100 %.1f m, coasting %.2f m/s2, reverse %.1f\n",
              f.to100, plain, boosted, f.stopFrom100, f.coasting, f.reverseTop);
  EXPECT_GT(f.to100, 6.0f);
  EXPECT_LT(f.to100, 11.0f);
  // Air drag sets the top speed, well short of the rev limiter (about 187 in fifth).
  EXPECT_GT(plain, 125.0f);
  EXPECT_LT(plain, 150.0f);
  EXPECT_GE(boosted, 1.1f * plain) << "nitro lifts the top speed by a margin a player feels";
  // Braking from 100 stops in well under a hundred metres, and harder than letting go of the throttle.
  const float braking = (100.0f / 2.7f) * (100.0f / 2.7f) / (2.0f * f.stopFrom100);
  EXPECT_LT(f.stopFrom100, 60.0f);
  EXPECT_LT(f.coasting, braking);
  // Letting go of the throttle at speed rolls on gently: a few m/s², most of
  // it the air drag that also sets the top speed.
  EXPECT_GT(f.coasting, 1.5f);
  EXPECT_LT(f.coasting, 4.0f);
  // Reverse is held near 10 speed units.
  EXPECT_GT(f.reverseTop, 8.0f);
  EXPECT_LT(f.reverseTop, 15.0f);
}

TEST(RideFigures, TheHandBrakeAloneHoldsTheBikeOnceStopped) {
  TrackRun run;
  run.bike->BikeAccelForward(1);
  run.seconds(3.0f);
  run.bike->BikeAccelForward(0);
  run.bike->BikeBrake(true);
  run.until([&] { return run.bike->speed < 0.1f; }, 10.0f);
  run.seconds(1.0f);
  const glm::vec3 stopped = run.body->position();
  run.seconds(10.0f);
  EXPECT_LT(glm::distance(stopped, run.body->position()), 0.05f) << "crept with the hand brake held";
}

// Left alone on the flat, the bike stands: as it was put down, and after a
// ride braked to a stop with every button let go.
struct Rest {
  const char* name;
  float rideSeconds;
};
void PrintTo(const Rest& r, std::ostream* out) { *out << r.name; }

class RestingBike : public ::testing::TestWithParam<Rest> {};

TEST_P(RestingBike, StandsStillForTenSecondsWithNoInput) {
  TrackRun run;
  if (GetParam().rideSeconds > 0.0f) {
    run.bike->BikeAccelForward(1);
    run.seconds(GetParam().rideSeconds);
    run.bike->BikeAccelForward(0);
    run.bike->BikeBrake(true);
    ASSERT_GT(run.until([&] { return run.bike->speed < 0.1f; }, 10.0f), 0.0f);
    run.bike->BikeBrake(false);
    run.seconds(2.0f);  // the engine's wanted revs die away
  }
  const glm::vec3 before = run.body->position();
  run.seconds(10.0f);
  EXPECT_LT(glm::distance(before, run.body->position()) / 10.0f, 0.001f) << "metres a second";
  EXPECT_TRUE(run.bothWheelsDown());
}

const Rest kRests[] = {{"AsPutDown", 0.0f}, {"AfterARideAndAStop", 3.0f}};
INSTANTIATE_TEST_SUITE_P(TestTrack, RestingBike, ::testing::ValuesIn(kRests),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace outrider::testing
