#include "app/GameSession.h"

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <fstream>

#include "platform/core/Runtime.h"
#include "platform/core/SceneDataError.h"
#include "platform/core/StateDump.h"
#include "platform/store/StoreService.h"

namespace outrider {

namespace {

constexpr float kHeadlessFrame = 1.0f / 60.0f;
constexpr float kDefaultHeadlessSeconds = 10.0f;
constexpr const char* kFallbackStartScene = "GameMode";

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
  return static_cast<bool>(out);
}

void runHeadless(Runtime& runtime, float seconds) {
  long frames = std::lround(seconds / kHeadlessFrame);
  for (long i = 0; i < frames && !runtime.quitRequested(); ++i) runtime.frame(kHeadlessFrame);
}

}  // namespace

int runGame(const Options& options) {
  RuntimeConfig config;
  config.assetsDir = findAssets(options);
  config.dataDir = options.dataDir.empty() ? defaultDataDir() : options.dataDir;
  config.seed = options.seed;
  config.headless = options.headless;
  if (!std::filesystem::is_directory(config.assetsDir)) {
    std::fprintf(stderr, "outrider: assets folder %s not found\n", config.assetsDir.string().c_str());
    return kExitBadCommandLine;
  }

  Runtime runtime(config);
  if (!options.logEvents.empty() && !runtime.events().openFile(options.logEvents.string())) {
    std::fprintf(stderr, "outrider: cannot write event log %s: %s\n", options.logEvents.string().c_str(),
                 std::strerror(errno));
    return kExitBadCommandLine;
  }
  runtime.service<StoreService>();  // opened now, so a damaged file is reported before play

  try {
    runtime.loadScene(startScene(options, runtime));
    runHeadless(runtime, options.seconds.value_or(kDefaultHeadlessSeconds));
  } catch (const SceneDataError& error) {
    std::fprintf(stderr, "outrider: %s\n", error.what());
    return kExitBadSceneData;
  }

  if (!options.dumpState.empty() && !writeDump(runtime, options.dumpState)) {
    std::fprintf(stderr, "outrider: cannot write state dump %s\n", options.dumpState.string().c_str());
    return kExitFailed;
  }
  return kExitDone;
}

}  // namespace outrider
