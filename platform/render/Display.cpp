/*
 * Opens the place where frames go and hides the difference behind one interface. A headless
 * request returns early and never touches SDL; the other modes share one path that starts SDL
 * video, sets the context attributes, creates a window (hidden when offscreen) and makes its
 * context current. Each failure on that path undoes the steps before it, and on success the
 * display object takes over that duty.
 */
#include "platform/render/Display.h"

#include <SDL.h>

#include <charconv>
#include <algorithm>
#include <cstdlib>


namespace outrider {

std::optional<glm::ivec2> parseWindowSize(std::string_view text) {
  const auto x = text.find_first_of("xX");
  if (x == std::string_view::npos) return std::nullopt;
  auto number = [](std::string_view part) -> std::optional<int> {
    int value = 0;
    auto [end, ec] = std::from_chars(part.data(), part.data() + part.size(), value);
    // The whole part must be digits: "1280x720x2" fails because the height part "720x2" stops
    // early. Empty parts and overflow come back as an error code, and negative numbers fall below
    // 1.
    if (ec != std::errc() || end != part.data() + part.size() || value < 1 || value > 16384) return std::nullopt;
    return value;
  };
  auto w = number(text.substr(0, x));
  auto h = number(text.substr(x + 1));
  if (!w || !h) return std::nullopt;
  return glm::ivec2(*w, *h);
}

namespace {

// Keeps the requested size for good, so layout code still has a surface size to work with when
// nothing is drawn.
class HeadlessDisplay final : public Display {
 public:
  explicit HeadlessDisplay(glm::ivec2 size) : size_(size) {}
  DisplayMode mode() const override { return DisplayMode::Headless; }
  bool hasGraphics() const override { return false; }
  glm::ivec2 size() const override { return size_; }
  void present() override {}

 private:
  glm::ivec2 size_;
};

// Owns the window, the context and one start of the video subsystem, all handed over by open()
// once they exist.
class GlDisplay final : public Display {
 public:
  GlDisplay(DisplayMode mode, SDL_Window* window, SDL_GLContext context)
      : mode_(mode), window_(window), context_(context) {}
  ~GlDisplay() override {
    // Reverse order of creation: the context belongs to the window, and both need the video
    // subsystem still running.
    SDL_GL_DeleteContext(context_);
    SDL_DestroyWindow(window_);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
  }
  DisplayMode mode() const override { return mode_; }
  bool hasGraphics() const override { return true; }
  glm::ivec2 size() const override {
    int w = 0, h = 0;
    // Asks for drawable pixels, not window units; the two differ on high-density screens, where
    // the window is opened with SDL_WINDOW_ALLOW_HIGHDPI.
    SDL_GL_GetDrawableSize(window_, &w, &h);
    return {w, h};
  }
  void present() override { SDL_GL_SwapWindow(window_); }
  SDL_Window* window() const override { return window_; }
  int refreshRate() const override {
    SDL_DisplayMode display{};
    return SDL_GetWindowDisplayMode(window_, &display) == 0 ? display.refresh_rate : 0;
  }

 private:
  DisplayMode mode_;
  SDL_Window* window_;
  SDL_GLContext context_;
};

// A non-empty SDL_VIDEODRIVER settles the matter by itself; only without it does the presence of
// an X11 or Wayland session count.
bool desktopAvailable() {
  const char* driver = std::getenv("SDL_VIDEODRIVER");
  if (driver && *driver) return std::string_view(driver) != "offscreen" && std::string_view(driver) != "dummy";
  return std::getenv("DISPLAY") || std::getenv("WAYLAND_DISPLAY");
}

void fail(std::string* error, const std::string& message) {
  if (error) *error = message;
}

}  // namespace

std::unique_ptr<Display> Display::open(const DisplayOptions& options, std::string* error) {
  // Raises zero or negative sizes to 1, for the headless display as well.
  const glm::ivec2 size(std::max(1, options.width), std::max(1, options.height));
  if (options.mode == DisplayMode::Headless) return std::make_unique<HeadlessDisplay>(size);

  DisplayMode mode = options.mode;
  if (mode == DisplayMode::Windowed && !desktopAvailable()) mode = DisplayMode::Offscreen;
  // SDL picks its video driver while starting up, so the hint has to come before
  // SDL_InitSubSystem.
  if (mode == DisplayMode::Offscreen) SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
  // Without a graphics chip the software rasteriser draws, by default with a
  // thread per core; past four, handing work between them costs more than they
  // draw (a windowed ride took 2.3 cores with fifteen, 1.8 with four, at the same
  // frame rate). A count set from outside wins.
  setenv("LP_NUM_THREADS", "4", 0);
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    fail(error, std::string("cannot start the video system: ") + SDL_GetError());
    return nullptr;
  }
  // SDL reads these attributes when it creates the window and context, so they must be set before
  // both.
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
  SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);

  Uint32 flags = SDL_WINDOW_OPENGL;
  if (mode == DisplayMode::Windowed) {
    flags |= SDL_WINDOW_ALLOW_HIGHDPI;
    if (options.resizable) flags |= SDL_WINDOW_RESIZABLE;
    if (options.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
  } else {
    flags |= SDL_WINDOW_HIDDEN;
  }
  SDL_Window* window = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                        size.x, size.y, flags);
  if (!window) {
    fail(error, std::string("cannot open a window: ") + SDL_GetError());
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return nullptr;
  }
  SDL_GLContext context = SDL_GL_CreateContext(window);
  if (!context) {
    fail(error, std::string("cannot create an OpenGL ES 3.0 context: ") + SDL_GetError());
    SDL_DestroyWindow(window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return nullptr;
  }
  SDL_GL_MakeCurrent(window, context);
  // The swap interval applies to the current context, hence after SDL_GL_MakeCurrent. It is left
  // alone offscreen, where there is no screen to wait for.
  if (mode == DisplayMode::Windowed) SDL_GL_SetSwapInterval(options.vsync ? 1 : 0);
  return std::make_unique<GlDisplay>(mode, window, context);
}

}  // namespace outrider
