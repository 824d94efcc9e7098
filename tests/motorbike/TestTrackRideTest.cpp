// The test track ridden through its real on-screen buttons: a replayed input
// timeline goes through the pointer routing to the driving controls.

#include <algorithm>
#include <cmath>

#include <gtest/gtest.h>

#include "motorbike/BikeControl.h"
#include "motorbike/Skidmarks.h"
#include "platform/core/Runtime.h"
#include "platform/input/InputService.h"
#include "platform/math/Math.h"
#include "platform/physics/RigidBody.h"

namespace outrider::testing {
namespace {

// What a rider would notice over the run, sampled every frame.
struct RideRecord {
  float topSpeed = 0.0f;
  int topGear = 0;
  float deepestLean = 0.0f;
  float highestWheelie = 0.0f;
  float lowestRearGrip = 1.0f;
  float speedAtEnd = 0.0f;
  int skidSections = 0;
};

RideRecord ride(const char* timeline, float seconds) {
  Runtime runtime(RuntimeConfig{std::filesystem::path(OUTRIDER_SOURCE_DIR) / "assets", {}, 1, true});
  std::string error;
  auto parsed = InputTimeline::parse(timeline, "timeline", &error);
  EXPECT_TRUE(parsed) << error;
  runtime.service<InputService>().play(std::move(*parsed));
  runtime.loadScene("TestTrack");
  BikeControl* bike = runtime.findByName("Motorbike")->find<BikeControl>();
  RideRecord record;
  for (int frame = 0; frame < static_cast<int>(seconds * 60.0f); ++frame) {
    runtime.frame(1.0f / 60.0f);
    record.topSpeed = std::max(record.topSpeed, bike->speed);
    record.topGear = std::max(record.topGear, static_cast<int>(bike->currentGear));
    record.deepestLean = std::max(record.deepestLean, std::fabs(bike->MotorRotation));
    record.highestWheelie = std::max(record.highestWheelie, bike->Wheelie);
    record.lowestRearGrip = std::min(record.lowestRearGrip, 1.0f / std::max(bike->slip, 0.1f));
  }
  EXPECT_TRUE(runtime.service<InputService>().replayProblems().empty());
  record.speedAtEnd = bike->speed;
  record.skidSections = runtime.findComponent<Skidmarks>()->numMarks;
  return record;
}

TEST(TestTrackRideTest, AccelerateSteerNitroAndHandBrakeThroughTheButtons) {
  const char* timeline = R"(
{"t": 0.5, "press": "AccelerateButton"}
{"t": 3.0, "press": "RightButton"}
{"t": 3.3, "release": "RightButton"}
{"t": 3.3, "press": "LeftButton"}
{"t": 3.6, "release": "LeftButton"}
{"t": 4.0, "press": "NitroButton"}
{"t": 7.0, "release": "NitroButton"}
{"t": 8.5, "press": "LeftButton"}
{"t": 9.0, "press": "HandBrakeButton"}
{"t": 10.0, "release": "LeftButton"}
{"t": 10.5, "release": "AccelerateButton"}
{"t": 11.0, "release": "HandBrakeButton"}
)";
  const RideRecord r = ride(timeline, 12.0f);
  EXPECT_GT(r.topSpeed, 80.0f);
  EXPECT_GE(r.topGear, 3);
  EXPECT_GT(r.deepestLean, 10.0f);
  EXPECT_GT(r.highestWheelie, 10.0f);
  EXPECT_LT(r.lowestRearGrip, 0.6f);  // the hand brake loosened the rear
  EXPECT_GT(r.skidSections, 10);
}

// The figures the template is tuned for, with room for small physics changes:
// 0 to 100 in about 9 s, a top speed of about 135 (air drag), about 40 m to stop from 100.
TEST(TestTrackRideTest, OnTheFlatTheBikePicksUpTopsOutAndStopsShort) {
  Runtime runtime(RuntimeConfig{std::filesystem::path(OUTRIDER_SOURCE_DIR) / "assets", {}, 1, true});
  runtime.loadScene("TestTrack");
  BikeControl& bike = *runtime.findByName("Motorbike")->find<BikeControl>();
  RigidBody& body = *bike.object().find<RigidBody>();
  auto frame = [&] { runtime.frame(1.0f / 60.0f); };
  for (int i = 0; i < 60; ++i) frame();
  bike.BikeAccelForward(1);
  int framesTo100 = 0;
  while (bike.speed < 100.0f && framesTo100 < 60 * 20) {
    frame();
    ++framesTo100;
  }
  EXPECT_LT(framesTo100 / 60.0f, 9.0f);
  EXPECT_GT(framesTo100 / 60.0f, 4.0f);
  // Brake from 100 on the road.
  bike.BikeAccelForward(0);
  bike.BikeAccelBack(-1);
  const glm::vec3 from = bike.transform().position();
  for (int i = 0; i < 60 * 10 && bike.speed > 1.0f; ++i) frame();
  const float stopping = glm::distance(from, bike.transform().position());
  EXPECT_LT(stopping, 70.0f);
  EXPECT_GT(stopping, 25.0f);
  // Full throttle for a minute, put back along the road now and then (the velocity is kept).
  bike.BikeAccelBack(0);
  bike.BikeAccelForward(1);
  float top = 0.0f;
  for (int i = 0; i < 60 * 60; ++i) {
    frame();
    const glm::vec3 at = body.position();
    if (at.z > 700.0f) body.setPosition({at.x, at.y, at.z - 600.0f});
    top = std::max(top, bike.speed);
  }
  EXPECT_GT(top, 125.0f);
  EXPECT_LT(top, 150.0f);
  EXPECT_EQ(bike.currentGear, 5);
  EXPECT_LT(std::fabs(deltaAngle(bike.transform().angles().z, 0.0f)), 1.0f);  // held upright
}

}  // namespace
}  // namespace outrider::testing
