#pragma once
// What reached the game in this run, kept as input timeline lines (the format
// --input reads, InputTimeline.h): every pointer, key, pad and window action as
// it was applied, and the length of every frame. Written out with the run's
// start on top, it plays the same game again.

#include <cstddef>
#include <string>
#include <vector>

#include "platform/input/InputTimeline.h"

namespace outrider {

using TimelineAction = decltype(TimelineEntry::action);

class InputRecording {
 public:
  // What a timeline file may hold, less room for the start line and the last
  // frames: over five hours of frames at 60 a second, or about thirteen
  // minutes of three fingers never still. Past it nothing more is kept, and a
  // replay ends where the recording did.
  static constexpr std::size_t kMostBytes = 14u << 20;

  // `action` applied at real time `t` (positions in timeline coordinates).
  void add(double t, const TimelineAction& action);
  // A frame of `seconds` that the game's real time `t` was reached by.
  void addFrame(double t, float seconds);

  bool full() const { return full_; }
  // The whole replay: the start line, then every line so far.
  std::string text(const RunStart& start) const;

 private:
  void append(const std::string& line);
  std::string framesLine() const;

  std::string lines_;
  std::size_t entries_ = 0;
  std::vector<float> pendingFrames_;  // not yet on a line of their own
  double pendingSince_ = 0.0;
  bool full_ = false;
};

// One timeline line for an action at `t`, as InputTimeline::parse reads it.
std::string timelineLine(double t, const TimelineAction& action);
// The first line of a replay.
std::string runStartLine(const RunStart& start);

}  // namespace outrider
