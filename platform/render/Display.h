#pragma once
// Where frames go: nowhere (headless: no GL at all), an offscreen GL surface
// (no display needed, screenshots still work) or a window on the desktop.

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include <glm/vec2.hpp>

struct SDL_Window;

namespace outrider {

enum class DisplayMode { Headless, Offscreen, Windowed };

struct DisplayOptions {
  DisplayMode mode = DisplayMode::Windowed;
  int width = 1280;
  int height = 720;
  bool fullscreen = false;
  bool resizable = true;
  bool vsync = true;
  std::string title = "Nitro Outrider";
};

// "1280x720" -> {1280, 720}; nothing for malformed text or sizes outside 1..16384.
std::optional<glm::ivec2> parseWindowSize(std::string_view text);

class Display {
 public:
  virtual ~Display() = default;
  virtual DisplayMode mode() const = 0;
  // True when a GL ES 3.0 context is current and frames can be drawn.
  virtual bool hasGraphics() const = 0;
  // Size of the surface in pixels; follows window resizes.
  virtual glm::ivec2 size() const = 0;
  // Shows the frame drawn since the last call.
  virtual void present() = 0;
  virtual SDL_Window* window() const { return nullptr; }
  // Frames per second of the screen showing the window; 0 when unknown.
  virtual int refreshRate() const { return 0; }

  // Opens the display. A windowed request with no desktop to show it on falls back
  // to offscreen. On failure returns null and says why in `error`.
  static std::unique_ptr<Display> open(const DisplayOptions& options, std::string* error = nullptr);
};

}  // namespace outrider
