#pragma once
// Drawing a scene that runs in this process and reading the picture back. The
// pictures are kept in OUTRIDER_SCREENSHOT_DIR when it is set (run under Xvfb
// with SDL_VIDEODRIVER=x11 to draw in a window there).

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/core/Runtime.h"
#include "platform/core/SceneObject.h"
#include "platform/render/Camera.h"
#include "platform/render/Display.h"
#include "platform/render/Image.h"
#include "platform/render/Renderer.h"

namespace outrider::testing {

// One display for the program: it must outlive every runtime drawing on it.
inline Display* display() {
  static std::unique_ptr<Display> made = [] {
    DisplayOptions options;
    options.resizable = false;
    options.vsync = false;
    std::string error;
    auto opened = Display::open(options, &error);
    if (!opened) ADD_FAILURE() << error;
    return opened;
  }();
  return made.get();
}

// Draws the next frame and keeps it as a picture.
inline Image draw(Runtime& runtime, const std::string& name) {
  Renderer& renderer = runtime.service<Renderer>();
  renderer.setDisplay(display());
  runtime.frame(1.0f / 60.0f);
  std::string error;
  std::optional<Image> frame = renderer.captureFrame(&error);
  if (const char* dir = std::getenv("OUTRIDER_SCREENSHOT_DIR"))
    renderer.saveScreenshot((std::filesystem::path(dir) / (name + ".png")).string(), &error);
  renderer.setDisplay(nullptr);
  EXPECT_TRUE(frame) << error;
  return frame ? *frame : Image();
}

// Pixels of a colour near a point of the picture.
inline int pixelsNear(const Image& frame, glm::vec2 at, int reach, const std::function<bool(glm::u8vec4)>& is) {
  int found = 0;
  for (int y = int(at.y) - reach; y <= int(at.y) + reach; ++y)
    for (int x = int(at.x) - reach; x <= int(at.x) + reach; ++x)
      if (x >= 0 && y >= 0 && x < frame.width() && y < frame.height() && is(frame.pixel(x, y))) ++found;
  return found;
}

// Where a point of the world shows in the picture, seen by the main camera.
inline glm::vec2 onScreen(Runtime& runtime, const glm::vec3& world, const Image& frame) {
  const Camera* camera = runtime.findByTag("MainCamera")->find<Camera>();
  return glm::vec2(camera->view().worldToScreen(world, {frame.width(), frame.height()}));
}

}  // namespace outrider::testing
