// A recording read back as a timeline gives exactly what was recorded: every
// kind of action, the run's start and every frame length to the last bit.

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "platform/core/Limits.h"
#include "platform/input/InputRecording.h"

namespace outrider {
namespace {

// The values are picked to be easy to damage: a seed too large for 32 bits, a text with quotes and
// a non-ASCII letter that must survive JSON, and a negative number. The store is listed in key
// order, the order in which a parsed one comes back.
RunStart someStart() {
  RunStart start;
  start.scene = "FightMap";
  start.seed = 12345678901234ull;
  start.screen = {2400, 1080};
  start.store = {{"consent", std::string("yes \"quoted\" \u00e9")}, {"points", -7}};
  start.build = "0123456789abcdef";
  return start;
}

TEST(InputRecording, ReadsBackAsTheSameRun) {
  InputRecording recording;
  // Fractions such as 613.7 and 0.1 have no exact binary form, so a writer that rounds them would
  // be caught. The last pointer lies outside the screen and must not be clamped.
  const std::vector<TimelineAction> actions = {
      TimelinePointer{PointerPhase::Down, 3, glm::vec2(613.7f, 0.1f)},
      TimelinePointer{PointerPhase::Move, 3, glm::vec2(1279.99f, 719.5f)},
      TimelinePointer{PointerPhase::Up, 3, glm::vec2(-4.25f, 800.0f)},
      TimelineKey{Key::RightShift, true},
      TimelineWindow{true},
      TimelineWindow{false},
      TimelinePad{PadButton::DpadLeft, false},
      TimelinePadAxis{PadAxis::LeftY, -0.123456789f},
  };
  // Frame lengths as a window measures them: no two alike, some far from 1/60.
  std::vector<float> frames;
  // A double, though the frame lengths are floats: the check further down repeats the same
  // additions and expects equal sums to the last bit.
  double t = 0.0;
  for (int i = 0; i < 150; ++i) {
    // The fractional part of i * 0.618034 scatters the lengths between 0.001 and about 0.1 s: i =
    // 0 gives 0.001 and i = 1 about 0.0626.
    frames.push_back(0.001f + 0.0997f * std::fmod(i * 0.618034f, 1.0f));
    t += frames.back();
    recording.addFrame(t, frames.back());
    // The first eight frames carry one action each, stamped with the time at the end of that
    // frame; the other 142 carry none.
    if (i < static_cast<int>(actions.size())) recording.add(t, actions[i]);
  }

  std::string error;
  const auto timeline = InputTimeline::parse(recording.text(someStart()), "run.json", &error);
  ASSERT_TRUE(timeline) << error;
  ASSERT_TRUE(timeline->run);
  EXPECT_EQ(timeline->run->scene, "FightMap");
  EXPECT_EQ(timeline->run->seed, 12345678901234ull);
  EXPECT_EQ(timeline->run->screen, glm::ivec2(2400, 1080));
  EXPECT_EQ(timeline->run->store, someStart().store);
  EXPECT_EQ(timeline->run->build, "0123456789abcdef");
  EXPECT_EQ(timeline->frameSeconds, frames) << "the frames that are not yet a full line are written too";

  ASSERT_EQ(timeline->entries.size(), actions.size());
  double before = 0.0;
  for (size_t i = 0; i < actions.size(); ++i) {
    const TimelineEntry& entry = timeline->entries[i];
    // Rebuilds the time from the lengths, as the recording loop did, so the first action is
    // expected at 0.001 and the second at about 0.0636.
    before += frames[i];
    EXPECT_EQ(entry.t, before) << i;
    // Compares the actions as text, which covers every kind with one line.
    EXPECT_EQ(timelineLine(entry.t, entry.action), timelineLine(before, actions[i])) << i;
  }
  // Text alone would hide digits that timelineLine itself dropped, so two values are also compared
  // as floats.
  EXPECT_EQ(std::get<TimelinePointer>(timeline->entries[0].action).position, glm::vec2(613.7f, 0.1f));
  EXPECT_EQ(std::get<TimelinePadAxis>(timeline->entries[7].action).value, -0.123456789f);
}

TEST(InputRecording, StopsWholeBeforeATimelineWouldBeTooLarge) {
  InputRecording recording;
  const TimelineAction key = TimelineKey{Key::A, true};
  double t = 0.0;
  // Each pass adds one frame and one key, and the loop ends only when the recording reports itself
  // full.
  while (!recording.full()) {
    t += 0.016;
    recording.addFrame(t, 0.016f);
    recording.add(t, key);
  }
  const std::string text = recording.text(someStart());
  // The margin of 4096 bytes leaves room for the run's start, which text() is handed only now.
  EXPECT_LE(text.size(), InputRecording::kMostBytes + 4096);
  EXPECT_LE(text.size(), limits::kTimelineBytes) << "what was recorded can be read back";
  std::string error;
  const auto timeline = InputTimeline::parse(text, "long.json", &error);
  ASSERT_TRUE(timeline) << error << " (a full recording still reads as a replay)";
  // Guards against a recording that calls itself full too early: 1000 frames of 0.016 s are just
  // 16 seconds of play.
  EXPECT_GT(timeline->frameSeconds.size(), 1000u);
}

}  // namespace
}  // namespace outrider
