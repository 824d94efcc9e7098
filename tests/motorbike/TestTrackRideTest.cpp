// The test track ridden through its real on-screen buttons: a replayed input
// timeline goes through the pointer routing to the driving controls.

#include <algorithm>
#include <cmath>

#include <gtest/gtest.h>

#include "motorbike/BikeControl.h"
#include "motorbike/Skidmarks.h"
#include "platform/core/Runtime.h"
#include "platform/input/InputService.h"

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
  BikeControl* bike = runtime.findByName("Motorbike")->getComponent<BikeControl>();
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

}  // namespace
}  // namespace outrider::testing
