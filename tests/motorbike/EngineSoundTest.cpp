// The engine as the rider hears it: louder under load than idling or coasting.

#include <gtest/gtest.h>

#include "TrackRun.h"
#include "platform/audio/AudioSource.h"

namespace outrider::testing {
namespace {

TEST(EngineSound, RisesUnderThrottleAndFallsBackWhenLetGo) {
  TrackRun run;
  AudioSource& engine = *run.bike->audioSource.get();
  const float idle = engine.volume;
  run.bike->BikeAccelForward(1);
  run.seconds(3.0f);
  const float pulling = engine.volume;
  const float pulledPitch = engine.pitch;
  run.bike->BikeAccelForward(0);
  run.seconds(0.5f);
  const float coasting = engine.volume;
  EXPECT_GT(pulling, idle * 1.6f) << "full throttle sounds like idle";
  EXPECT_LT(coasting, pulling * 0.8f) << "letting go of the throttle is not heard";
  EXPECT_GT(coasting, idle) << "revs still count while coasting";
  EXPECT_GT(pulledPitch, 1.2f);
  EXPECT_LE(pulling, 0.6f + 1e-4f) << "never above the source's own volume";
}

}  // namespace
}  // namespace outrider::testing
