// Windowed frames kept to the display's rate: evenly spaced, no burst after a stall.

#include <gtest/gtest.h>

#include <vector>

#include "platform/render/FramePacer.h"

namespace outrider {
namespace {

// Runs frames that each take work[i] seconds from their start to being shown,
// waiting as the pacer says; returns when each frame started.
std::vector<double> frameStarts(FramePacer& pacer, const std::vector<double>& work) {
  std::vector<double> starts;
  double now = 100.0;
  for (double seconds : work) {
    starts.push_back(now);
    now += seconds;
    const double wait = pacer.waitAfterFrame(now);
    EXPECT_GE(wait, 0.0);
    now += wait;
  }
  return starts;
}

TEST(FramePacer, QuickFramesStartOnePeriodApartWhateverTheirWork) {
  FramePacer pacer(60);
  const auto starts = frameStarts(pacer, {0.005, 0.001, 0.012, 0.003, 0.016, 0.0});
  for (size_t i = 2; i < starts.size(); ++i) EXPECT_NEAR(starts[i] - starts[i - 1], 1.0 / 60.0, 1e-9) << i;
}

TEST(FramePacer, AfterAStallFramesAreNotRushedToCatchUp) {
  FramePacer pacer(60);
  const auto starts = frameStarts(pacer, {0.005, 0.005, 0.1, 0.005, 0.005, 0.005});
  EXPECT_NEAR(starts[3] - starts[2], 0.1, 1e-9);  // the slow frame: no wait after it
  for (size_t i = 4; i < starts.size(); ++i) EXPECT_NEAR(starts[i] - starts[i - 1], 1.0 / 60.0, 1e-9) << i;
}

TEST(FramePacer, SlowFramesFollowEachOtherWithoutWaiting) {
  FramePacer pacer(60);
  const auto starts = frameStarts(pacer, {0.03, 0.03, 0.03, 0.03});
  for (size_t i = 2; i < starts.size(); ++i) EXPECT_NEAR(starts[i] - starts[i - 1], 0.03, 1e-9) << i;
}

TEST(FramePacer, AClockThatGoesBackWaitsAtMostOnePeriod) {
  FramePacer pacer(60);
  pacer.waitAfterFrame(10.0);
  EXPECT_LE(pacer.waitAfterFrame(5.0), 1.0 / 60.0 + 1e-12);
}

TEST(FramePacer, TheDisplaysRateOrSixtyWhenItDoesNotSay) {
  EXPECT_DOUBLE_EQ(FramePacer(144).period(), 1.0 / 144.0);
  EXPECT_DOUBLE_EQ(FramePacer(0).period(), 1.0 / 60.0);
  EXPECT_DOUBLE_EQ(FramePacer(-1).period(), 1.0 / 60.0);
}

}  // namespace
}  // namespace outrider
