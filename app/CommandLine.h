#pragma once
// The outrider command line: a stable interface for players, tests and tools.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

namespace outrider {

struct Options {
  bool help = false;
  bool headless = false;
  bool fullscreen = false;
  int windowWidth = 1280;
  int windowHeight = 720;
  std::string scene;               // empty: the start-up scene of settings.json
  std::optional<float> seconds;    // stop after this much game time
  uint64_t seed = 1;
  std::filesystem::path assetsDir;
  std::filesystem::path dataDir;
  std::filesystem::path logEvents;
  std::filesystem::path dumpState;
  std::filesystem::path input;
  std::filesystem::path record;
  std::string replayMode;          // replay the last run of this mode kept in the data folder
  std::filesystem::path screenshot;
};

struct ParsedCommandLine {
  Options options;
  std::string error;  // set when the command line is bad
};

ParsedCommandLine parseCommandLine(int argc, const char* const* argv);
const char* usageText();

}  // namespace outrider
