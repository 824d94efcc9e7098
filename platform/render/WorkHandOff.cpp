/*
 * Adds up drawn triangles and flushes the GL queue once the set count is reached; a count of 0
 * switches flushing off altogether.
 */
#include "platform/render/WorkHandOff.h"

#include <algorithm>

#include "platform/render/Gl.h"

namespace outrider {

bool WorkHandOff::isSoftware(std::string_view rendererName) {
  return rendererName.find("llvmpipe") != std::string_view::npos ||
         rendererName.find("softpipe") != std::string_view::npos;
}

void WorkHandOff::setEvery(int triangles) {
  every_ = std::max(0, triangles);
  gathered_ = 0;
}

bool WorkHandOff::drawn(int triangles) {
  if (every_ == 0) return false;
  gathered_ += std::max(0, triangles);
  return gathered_ >= every_ && now();
}

bool WorkHandOff::now() {
  // Nothing gathered means nothing to flush, so two calls in a row flush only once.
  if (every_ == 0 || gathered_ == 0) return false;
  glFlush();
  gathered_ = 0;
  return true;
}

}  // namespace outrider
