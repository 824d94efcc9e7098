#pragma once
// Keeps the run being played as the last run of each mode it goes through:
// replays/<mode>.json in the data folder (RunMode.h names the modes), written
// whole and renamed into place when a scene of that mode is left, when the
// game goes to the background (a phone may end it there) and at exit. A file
// that cannot be written is told once and the game goes on. A replay being
// watched is no new run: it keeps nothing.

#include <filesystem>
#include <optional>
#include <string_view>

#include "platform/core/RuntimeService.h"
#include "platform/input/InputTimeline.h"

namespace outrider {

class LastRunKeeper : public RuntimeService {
 public:
  static constexpr const char* kFolder = "replays";

  LastRunKeeper(Runtime& runtime, RunStart start);

  // The replay of the run so far.
  std::string replayText() const;
  // Writes the current scene's mode, if it has one.
  void keepNow();

  void onFrameStart() override;
  void onSceneUnload() override;
  void onSceneLoaded() override;

 private:
  void keep(std::string_view mode);

  RunStart start_;
  std::optional<std::string_view> mode_;
  bool wasAway_ = false;
  bool told_ = false;
};

}  // namespace outrider
