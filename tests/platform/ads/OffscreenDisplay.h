#pragma once
// One offscreen GL display for the whole test program (contexts are slow to
// make); it lives until exit.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/render/Display.h"

namespace outrider::testing_support {

inline Display* offscreenDisplay() {
  static std::unique_ptr<Display> display = [] {
    DisplayOptions options;
    options.mode = DisplayMode::Offscreen;
    std::string error;
    auto made = Display::open(options, &error);
    if (!made) ADD_FAILURE() << error;
    return made;
  }();
  return display.get();
}

}  // namespace outrider::testing_support
