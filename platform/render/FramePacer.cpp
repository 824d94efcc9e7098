#include "platform/render/FramePacer.h"

namespace outrider {

FramePacer::FramePacer(int displayRate) : period_(1.0 / (displayRate > 0 ? displayRate : kFallbackRate)) {}

double FramePacer::waitAfterFrame(double now) {
  if (!started_) {
    started_ = true;
    due_ = now;
  }
  due_ += period_;  // when the next frame should start
  // Late (or the clock went back): start again from now, without rushing.
  if (now > due_ || due_ - now > period_) {
    due_ = now;
    return 0.0;
  }
  return due_ - now;
}

}  // namespace outrider
