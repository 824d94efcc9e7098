#pragma once
// Runs the real outrider program headless on a real scene, with an input
// timeline, a fresh data folder and an event log, and reads back what happened.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>
#include <sys/wait.h>

#include <nlohmann/json.hpp>

#include "support/RunProgram.h"
#include "support/TempFolder.h"

namespace outrider::e2e {

using Json = nlohmann::json;

class GameRun {
 public:
  // A fresh folder per run: data, log, dump and timeline live there (a space
  // in its name, as a player's folder may have). OUTRIDER_KEEP_TEMP=1 keeps it.
  explicit GameRun(const std::string& name) : folder_("outrider e2e-" + name + "-") {
    std::filesystem::create_directories(dir_ / "data");
  }

  // Timeline lines: {"t": 1.0, "press": "AccelerateButton"} ...
  GameRun& input(const std::vector<Json>& lines) {
    std::ofstream out(dir_ / "input.jsonl");
    for (const auto& line : lines) out << line.dump() << "\n";
    hasInput_ = true;
    return *this;
  }
  // Another assets folder than the game's own.
  GameRun& assets(const std::filesystem::path& folder) {
    assets_ = folder;
    return *this;
  }
  // In a window (SDL's offscreen one in tests) at the measured pace, not at fixed frames.
  GameRun& windowed() {
    headless_ = false;
    return *this;
  }
  // More options, each one argument as it stands.
  GameRun& extra(const std::vector<std::string>& arguments) {
    extra_.insert(extra_.end(), arguments.begin(), arguments.end());
    return *this;
  }

  // Runs scene for seconds; returns the exit code.
  int play(const std::string& scene, float seconds) {
    std::vector<std::string> arguments = {"--scene", scene, "--seconds", std::to_string(seconds)};
    if (hasInput_) arguments.insert(arguments.end(), {"--input", dir_ / "input.jsonl"});
    return run(arguments);
  }
  // Plays a recorded run to its end (its own scene, seed and frames); returns the exit code.
  int replay(const std::filesystem::path& recorded) { return run({"--input", recorded.string()}); }
  // Plays the last run of a mode kept in this run's data folder.
  int replayKept(const std::string& mode) { return run({"--replay", mode}); }

  const std::vector<Json>& events() const { return events_; }
  std::vector<Json> events(const std::string& name) const {
    std::vector<Json> found;
    for (const auto& e : events_)
      if (e["event"] == name) found.push_back(e);
    return found;
  }
  // Calls of an operation, e.g. calls("DecreaseTime").
  std::vector<Json> calls(const std::string& op) const {
    std::vector<Json> found;
    for (const auto& e : events("call"))
      if (e["op"] == op) found.push_back(e);
    return found;
  }
  // A file in the run's own folder (a screenshot, say).
  std::string path(const std::string& file) const { return (dir_ / file).string(); }
  Json state() const { return Json::parse(std::ifstream(dir_ / "state.json")); }
  // The first object of the dump with this path.
  Json object(const std::string& path) const {
    const Json dump = state();  // kept: a range over a member of a temporary would dangle
    for (const auto& o : dump["objects"])
      if (o["path"] == path) return o;
    return nullptr;
  }
  // The first component of that type on the object at path.
  Json component(const std::string& path, const std::string& type) const {
    Json o = object(path);
    if (o.is_null()) return nullptr;
    for (const auto& c : o["components"])
      if (c["type"] == type) return c;
    return nullptr;
  }
  std::string stderrText() const { return readFile(dir_ / "stderr.txt"); }
  std::string fileText(const std::string& file) const { return readFile(dir_ / file); }
  const std::filesystem::path& dir() const { return dir_; }

 private:
  int run(const std::vector<std::string>& what) {
    std::vector<std::string> arguments = {OUTRIDER_BINARY, "--assets", assets_, "--data-dir", dir_ / "data",
                                          "--log-events", dir_ / "events.jsonl", "--dump-state", dir_ / "state.json"};
    if (headless_) arguments.push_back("--headless");
    arguments.insert(arguments.end(), what.begin(), what.end());
    arguments.insert(arguments.end(), extra_.begin(), extra_.end());
    int code = testing::runProgram(arguments, dir_ / "stdout.txt", dir_ / "stderr.txt");
    readEvents();
    failOnCodeMistakes();
    return code;
  }
  static std::string readFile(const std::filesystem::path& path) {
    std::ifstream in(path);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  }
  // A mistake the program reported (an operation name its type does not have)
  // fails the test, as it does in the test programs themselves.
  void failOnCodeMistakes() const {
    static const std::regex mistake(
        R"(^outrider: (callOperation|callLater|cancelCall|isCallPending) on '.*': .* has no operation)");
    std::istringstream lines(stderrText());
    for (std::string line; std::getline(lines, line);)
      if (std::regex_search(line, mistake)) ADD_FAILURE() << line;
  }
  void readEvents() {
    events_.clear();
    std::ifstream in(dir_ / "events.jsonl");
    for (std::string line; std::getline(in, line);)
      if (!line.empty()) events_.push_back(Json::parse(line));
  }
  testing::TempFolder folder_;
  std::filesystem::path dir_ = folder_.path();
  std::filesystem::path assets_ = std::filesystem::path(OUTRIDER_SOURCE_DIR) / "assets";
  std::vector<std::string> extra_;
  bool hasInput_ = false;
  bool headless_ = true;
  std::vector<Json> events_;
};

// Whether two runs wrote the same file, byte for byte; else where they first
// part (a whole diff of two large dumps costs more memory than a test has).
inline ::testing::AssertionResult sameFile(const GameRun& a, const GameRun& b, const std::string& file) {
  const std::string first = a.fileText(file), second = b.fileText(file);
  if (first == second) return ::testing::AssertionSuccess();
  size_t at = 0;
  while (at < first.size() && at < second.size() && first[at] == second[at]) ++at;
  const size_t lineStart = first.rfind('\n', at == 0 ? 0 : at - 1);
  const size_t from = lineStart == std::string::npos ? 0 : lineStart + 1;
  const long line = std::count(first.begin(), first.begin() + static_cast<long>(from), '\n') + 1;
  auto lineOf = [from](const std::string& text) { return text.substr(from, text.find('\n', from) - from); };
  return ::testing::AssertionFailure() << file << " parts at line " << line << ":\n  " << lineOf(first) << "\n  "
                                       << lineOf(second);
}

}  // namespace outrider::e2e
