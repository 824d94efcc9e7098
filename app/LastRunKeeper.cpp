/*
 * Follows the mode of the loaded scene and writes the recording so far under that mode's name. The
 * scene hooks set and clear the mode, and every write passes through keep(), which does nothing
 * without a data folder or during a replay.
 */
#include "app/LastRunKeeper.h"

#include <cstdio>

#include "app/RunMode.h"
#include "platform/core/CacheFile.h"
#include "platform/core/Runtime.h"
#include "platform/input/InputService.h"

namespace outrider {

LastRunKeeper::LastRunKeeper(Runtime& runtime, RunStart start)
    : RuntimeService(runtime, ServiceSlot::Other), start_(std::move(start)) {}

std::string LastRunKeeper::replayText() const {
  return runtime().service<InputService>().recording().text(start_);
}

void LastRunKeeper::keep(std::string_view mode) {
  const std::filesystem::path& dataDir = runtime().config().dataDir;
  if (dataDir.empty() || runtime().service<InputService>().replayingRun()) return;
  const std::string text = replayText();
  const std::filesystem::path file = dataDir / kFolder / (std::string(mode) + ".json");
  std::string problem;
  // The write is tried each time; told_ silences only repeated messages.
  if (replaceFile(file, std::vector<std::uint8_t>(text.begin(), text.end()), problem) || told_) return;
  told_ = true;
  std::fprintf(stderr, "outrider: the last run is not kept: %s (the game goes on)\n", problem.c_str());
}

void LastRunKeeper::keepNow() {
  if (mode_) keep(*mode_);
}

void LastRunKeeper::onFrameStart() {
  const bool away = runtime().service<InputService>().away();
  if (away && !wasAway_) keepNow();
  wasAway_ = away;
}

void LastRunKeeper::onSceneUnload() {
  // Must come before the reset, which would leave keepNow() without a mode to write.
  keepNow();
  mode_.reset();
}

void LastRunKeeper::onSceneLoaded() { mode_ = runModeOf(runtime()); }

}  // namespace outrider
