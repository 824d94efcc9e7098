#include "app/GameSession.h"

#include <cerrno>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <optional>
#include <thread>

#include <SDL.h>

#include "app/GameBuildKey.h"
#include "app/LastRunKeeper.h"
#include "frontend/AwayPause.h"
#include "frontend/ControlsLayoutService.h"
#include "frontend/MenuFocus.h"
#include "platform/audio/AudioSystem.h"
#include "platform/core/Runtime.h"
#include "platform/core/SceneDataError.h"
#include "platform/core/StateDump.h"
#include "platform/input/InputService.h"
#include "platform/render/Display.h"
#include "platform/render/FramePacer.h"
#include "platform/render/Renderer.h"
#include "platform/store/StoreService.h"
#include "platform/ui/FrameCounter.h"

namespace outrider {

namespace {

constexpr float kHeadlessFrame = 1.0f / 60.0f;
constexpr float kDefaultHeadlessSeconds = 10.0f;
constexpr const char* kFallbackStartScene = "ConsentCheck";

std::filesystem::path findAssets(const Options& options) {
  if (!options.assetsDir.empty()) return options.assetsDir;
  if (std::filesystem::exists("assets/scenes")) return "assets";
  return std::filesystem::path(OUTRIDER_SOURCE_DIR) / "assets";
}

std::string startScene(const Options& options, Runtime& runtime) {
  if (!options.scene.empty()) return options.scene;
  const auto& settings = runtime.assets().settings();
  if (settings.contains("startScene") && settings["startScene"].is_string())
    return settings["startScene"].get<std::string>();
  return kFallbackStartScene;
}

bool writeDump(const Runtime& runtime, const std::filesystem::path& path) {
  std::ofstream out(path);
  out << dumpState(runtime).dump(1) << "\n";
  out.close();  // a full disk shows only when the last bytes go out
  return !out.fail();
}

constexpr float kLongestFrame = 0.1f;  // after a stall the game slows down rather than jumps
constexpr int kAwayWaitMs = 250;

std::unique_ptr<Display> openDisplay(const Options& options, bool offscreen) {
  DisplayOptions wanted;
  wanted.mode = offscreen ? DisplayMode::Offscreen : DisplayMode::Windowed;
  wanted.width = options.windowWidth;
  wanted.height = options.windowHeight;
  wanted.fullscreen = options.fullscreen;
  wanted.vsync = !offscreen;
  std::string error;
  std::unique_ptr<Display> display = Display::open(wanted, &error);
  if (!display) std::fprintf(stderr, "outrider: cannot open the display: %s\n", error.c_str());
  return display;
}

// The recorded frames of a replay that fit in `seconds` (all of them without a limit).
size_t framesWithin(const std::vector<float>& recorded, std::optional<float> seconds) {
  if (!seconds) return recorded.size();
  double elapsed = 0.0;
  size_t count = 0;
  while (count < recorded.size() && elapsed < *seconds - 1e-6) elapsed += recorded[count++];
  return count;
}

// Fixed 1/60 s frames, or a replay's own frames as they were recorded. The
// display, when a screenshot is wanted, is attached for the last frame only:
// nothing before it is ever seen. A run the game quit early ends on the frame
// it quit on, so that one is the picture.
void runHeadless(Runtime& runtime, std::optional<float> seconds, Display* screenshotDisplay,
                 const std::vector<float>* recorded) {
  const long frames = recorded ? static_cast<long>(framesWithin(*recorded, seconds))
                               : std::max(1L, std::lround(seconds.value_or(kDefaultHeadlessSeconds) / kHeadlessFrame));
  for (long i = 0; i < frames && !runtime.quitRequested(); ++i) {
    if (i == frames - 1 && screenshotDisplay) runtime.service<Renderer>().setDisplay(screenshotDisplay);
    runtime.frame(recorded ? (*recorded)[static_cast<size_t>(i)] : kHeadlessFrame);
  }
  if (screenshotDisplay) runtime.service<Renderer>().setDisplay(screenshotDisplay);
}

// `launched` is when runGame began: the first shown frame is logged with the
// wall time since then ("firstFrameShown", "sinceLaunch" seconds), so the wait
// before a player sees anything can be measured.
// A replay runs on its recorded frames and ends with them.
void runWindowed(Runtime& runtime, Display& display, std::optional<float> seconds, Uint64 launched,
                 const std::vector<float>* recorded) {
  InputService& input = runtime.service<InputService>();
  const Uint64 start = SDL_GetPerformanceCounter();
  Uint64 last = start;
  bool shown = false;
  FramePacer pacer(display.refreshRate());
  const double ticksPerSecond = static_cast<double>(SDL_GetPerformanceFrequency());
  size_t replayed = 0;
  while (!runtime.quitRequested() && (!recorded || replayed < recorded->size())) {
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
      if (event.type == SDL_QUIT) runtime.requestQuit();
      input.handleSdlEvent(event);
    }
    // Away from the player: the frame that paused has run; nothing more runs
    // until an event (coming back) arrives, and the wait is no game time. A
    // replay goes on (its own "back" is due), and --seconds still ends the run.
    if (input.awayNextFrame() && input.away() && input.timelineFinished() && !runtime.quitRequested()) {
      SDL_WaitEventTimeout(nullptr, kAwayWaitMs);
      last = SDL_GetPerformanceCounter();
      if (seconds && (last - start) / ticksPerSecond >= *seconds) break;
      continue;
    }
    Uint64 now = SDL_GetPerformanceCounter();
    float elapsed = static_cast<float>((now - last) / ticksPerSecond);
    last = now;
    runtime.frame(recorded ? (*recorded)[replayed++] : std::min(elapsed, kLongestFrame));
    display.present();
    if (!shown) {
      shown = true;
      runtime.events().log("firstFrameShown",
                           {{"sinceLaunch", static_cast<double>(SDL_GetPerformanceCounter() - launched) / ticksPerSecond}});
    }
    const double wait = pacer.waitAfterFrame(static_cast<double>(SDL_GetPerformanceCounter()) / ticksPerSecond);
    if (wait > 0.0) std::this_thread::sleep_for(std::chrono::duration<double>(wait));
    if (seconds && runtime.time().realTime >= *seconds) break;
  }
}

bool saveScreenshot(Runtime& runtime, const std::filesystem::path& path) {
  std::string error;
  if (runtime.service<Renderer>().saveScreenshot(path.string(), &error)) return true;
  std::fprintf(stderr, "outrider: cannot save screenshot %s: %s\n", path.string().c_str(), error.c_str());
  return false;
}

std::string buildKey() {
  char text[17];
  std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(kGameBuildKey));
  return text;
}

// A replay plays on what the saved progress held when it was recorded, kept
// in memory: watching a run never changes the player's own progress.
std::unique_ptr<KeyValueStore> storeOfReplay(const RunStart& run) {
  std::unique_ptr<KeyValueStore> store = KeyValueStore::openInMemory();
  for (const auto& [key, value] : run.store)
    std::holds_alternative<int>(value) ? store->writeInt(key, std::get<int>(value))
                                       : store->writeString(key, std::get<std::string>(value));
  return store;
}

bool writeRecording(const LastRunKeeper& keeper, const std::filesystem::path& path) {
  std::ofstream out(path, std::ios::binary);
  out << keeper.replayText();
  out.close();
  if (!out.fail()) return true;
  std::fprintf(stderr, "outrider: cannot write the recorded run %s\n", path.string().c_str());
  return false;
}

// The timeline or replay that --input or --replay names, into `timeline`. A
// recorded run brings its own start: scene, seed and screen go into `options`.
// False, once told, when there is none to be read.
bool readInput(Options& options, std::optional<InputTimeline>& timeline) {
  if (!options.replayMode.empty()) {
    const std::filesystem::path dataDir = options.dataDir.empty() ? defaultDataDir() : options.dataDir;
    options.input = dataDir / LastRunKeeper::kFolder / (options.replayMode + ".json");
    if (!std::filesystem::exists(options.input)) {
      std::fprintf(stderr, "outrider: no last %s run is kept (%s)\n", options.replayMode.c_str(),
                   options.input.string().c_str());
      return false;
    }
  }
  if (options.input.empty()) return true;
  std::string error;
  timeline = InputTimeline::load(options.input, &error);
  if (!timeline) {
    std::fprintf(stderr, "outrider: %s\n", error.c_str());
    return false;
  }
  if (const std::optional<RunStart>& run = timeline->run) {
    // Played on other code or scenes, the same input can end elsewhere.
    if (!run->build.empty() && run->build != buildKey())
      std::fprintf(stderr, "outrider: %s was recorded by another build of the game; it may play out differently\n",
                   options.input.string().c_str());
    options.scene = run->scene;
    options.seed = run->seed;
    options.windowWidth = run->screen.x;
    options.windowHeight = run->screen.y;
  }
  return true;
}

}  // namespace

int runGame(const Options& commandLine) {
  const Uint64 launched = SDL_GetPerformanceCounter();
  Options options = commandLine;
  std::optional<InputTimeline> timeline;
  if (!readInput(options, timeline)) return kExitBadCommandLine;
  const std::optional<RunStart> replayed = timeline ? timeline->run : std::nullopt;
  const std::vector<float> recordedFrames = timeline ? std::move(timeline->frameSeconds) : std::vector<float>();
  RuntimeConfig config;
  config.assetsDir = findAssets(options);
  config.dataDir = options.dataDir.empty() ? defaultDataDir() : options.dataDir;
  config.seed = options.seed;
  config.headless = options.headless;
  if (!std::filesystem::is_directory(config.assetsDir)) {
    std::fprintf(stderr, "outrider: assets folder %s not found\n", config.assetsDir.string().c_str());
    return kExitBadCommandLine;
  }

  // The display outlives the runtime: the renderer frees its GL objects while
  // the display's context still exists, on every way out.
  std::unique_ptr<Display> display;
  Runtime runtime(config);
  if (!options.logEvents.empty() && !runtime.events().openFile(options.logEvents.string())) {
    std::fprintf(stderr, "outrider: cannot write event log %s: %s\n", options.logEvents.string().c_str(),
                 std::strerror(errno));
    return kExitBadCommandLine;
  }
  try {
    runtime.assets().settings();  // read once here, so services can rely on them
  } catch (const SceneDataError& error) {
    std::fprintf(stderr, "outrider: %s\n", error.what());
    return kExitBadSceneData;
  }
  if (replayed) runtime.addService(std::make_unique<StoreService>(runtime, storeOfReplay(*replayed)));
  runtime.service<StoreService>();  // opened now, so a damaged file is reported before play
  InputService& input = runtime.service<InputService>();
  if (timeline) input.play(std::move(*timeline));
  runtime.service<AudioSystem>();
  runtime.service<AwayPause>();
  runtime.service<MenuFocus>();
  runtime.service<ControlsLayoutService>();

  // Headless runs draw nothing unless a screenshot is wanted.
  bool wantsScreenshot = !options.screenshot.empty();
  if (!options.headless || wantsScreenshot) {
    display = openDisplay(options, options.headless);
    if (!display) return kExitFailed;
  }
  Renderer& renderer = runtime.service<Renderer>();
  if (replayed && !display) renderer.setScreenSize(replayed->screen);
  input.setScreenSizeSource([&renderer] { return renderer.screenSize(); });
  runtime.service<FrameCounter>();  // on every scene, when the player turns it on
  if (!options.headless) {
    renderer.setDisplay(display.get());
    // Pads plugged in now or later arrive as device events in the loop.
    if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0)
      std::fprintf(stderr, "outrider: no game controllers: %s\n", SDL_GetError());
  }

  const std::string scene = startScene(options, runtime);
  auto keeper = std::make_unique<LastRunKeeper>(
      runtime, RunStart{scene, config.seed, renderer.screenSize(), StoreService::of(runtime).entries(), buildKey()});
  LastRunKeeper& lastRun = *keeper;
  runtime.addService(std::move(keeper));
  // Every way out of play that is not a crash keeps the run.
  auto keepRun = [&] {
    lastRun.keepNow();
    return options.record.empty() || writeRecording(lastRun, options.record);
  };
  const std::vector<float>* frames = replayed ? &recordedFrames : nullptr;
  try {
    runtime.loadScene(scene);
    if (options.headless) {
      runHeadless(runtime, options.seconds, display.get(), frames);
    } else {
      runWindowed(runtime, *display, options.seconds, launched, frames);
    }
  } catch (const SceneDataError& error) {
    std::fprintf(stderr, "outrider: %s\n", error.what());
    keepRun();
    return kExitBadSceneData;
  }
  if (!keepRun()) return kExitFailed;
  if (wantsScreenshot && !saveScreenshot(runtime, options.screenshot)) return kExitFailed;

  if (!options.dumpState.empty() && !writeDump(runtime, options.dumpState)) {
    std::fprintf(stderr, "outrider: cannot write state dump %s\n", options.dumpState.string().c_str());
    return kExitFailed;
  }
  if (!options.logEvents.empty() && !runtime.events().closeFile()) {
    std::fprintf(stderr, "outrider: cannot write event log %s: not every line was written\n",
                 options.logEvents.string().c_str());
    return kExitFailed;
  }
  return kExitDone;
}

}  // namespace outrider
