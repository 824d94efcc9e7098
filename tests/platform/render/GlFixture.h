#pragma once
// One offscreen GL display per test program (contexts are slow to make), and a
// renderer per test.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/render/Display.h"
#include "platform/render/ForwardRenderer.h"

namespace outrider::testing {

inline Display& offscreenDisplay();
inline glm::ivec2 offscreenDisplaySize();

inline Display& offscreenDisplay() {
  static std::unique_ptr<Display> display = [] {
    DisplayOptions options;
    options.mode = DisplayMode::Offscreen;
    options.width = 320;
    options.height = 240;
    std::string error;
    auto d = Display::open(options, &error);
    if (!d) ADD_FAILURE() << error;
    return d;
  }();
  return *display;
}

inline glm::ivec2 offscreenDisplaySize() { return offscreenDisplay().size(); }

class GlTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Display& display = offscreenDisplay();
    ASSERT_TRUE(display.hasGraphics());
    std::string error;
    renderer = ForwardRenderer::create(&error);
    ASSERT_TRUE(renderer) << error;
  }
  // Renders one camera into a whole frame and reads it back.
  Image renderFrame(const RenderScene& scene, const CameraView& camera) {
    renderer->beginFrame(offscreenDisplay().size());
    renderer->drawCamera(scene, camera);
    return renderer->readPixels();
  }

  std::unique_ptr<ForwardRenderer> renderer;
};

// Colours within `tolerance` per channel (ES and desktop GL differ at edges).
inline ::testing::AssertionResult near(glm::u8vec4 actual, glm::ivec3 expected, int tolerance) {
  for (int i = 0; i < 3; ++i) {
    if (std::abs(int(actual[i]) - expected[i]) > tolerance)
      return ::testing::AssertionFailure() << "got (" << int(actual.r) << ", " << int(actual.g) << ", "
                                           << int(actual.b) << "), expected (" << expected.r << ", " << expected.g
                                           << ", " << expected.b << ") +-" << tolerance;
  }
  return ::testing::AssertionSuccess();
}

}  // namespace outrider::testing

namespace outrider {
using testing::offscreenDisplaySize;
}
