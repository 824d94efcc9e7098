#pragma once
// Keeps windowed frames to the display's rate when the swap does not wait for
// the screen (no vertical sync, or a driver that ignores it), so the game does
// not spin the processor drawing frames nobody sees, and spaces the frames
// evenly: each one is due a period after the one before it. After a stall
// longer than a period the schedule starts again from now rather than
// rushing frames to catch up.

namespace outrider {

class FramePacer {
 public:
  static constexpr int kFallbackRate = 60;  // when the display does not say

  // Frames per second of the display; 0 or less uses the fallback.
  explicit FramePacer(int displayRate);

  double period() const { return period_; }
  // Called once a frame has been shown, at `now` (seconds on any steady
  // clock): how long to wait before starting the next one (0 when late).
  double waitAfterFrame(double now);

 private:
  double period_;
  double due_ = 0.0;
  bool started_ = false;
};

}  // namespace outrider
