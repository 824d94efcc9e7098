// The outrider program's command line, run as players and tools run it.

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sys/wait.h>

#include <nlohmann/json.hpp>

#include "support/RunProgram.h"
#include "support/TempFolder.h"

namespace {

struct GameExit {
  int exitCode;
  std::string stderrText;
};

using Arguments = std::vector<std::string>;

// The left list is taken by value, so the caller's own stays as it was and sums can be chained.
Arguments operator+(Arguments first, const Arguments& more) {
  first.insert(first.end(), more.begin(), more.end());
  return first;
}

// Each test runs in its own folder (with a space in its name, as a player's may have).
class CommandLineTest : public ::testing::Test {
 protected:
  // The data folder lies in the test's temporary folder, so what one test leaves behind does not
  // reach the next.
  Arguments common() const {
    return {"--headless", "--assets", std::string(OUTRIDER_SOURCE_DIR) + "/assets", "--data-dir", dir_ / "data"};
  }
  GameExit runGame(const Arguments& arguments) const {
    std::filesystem::path err = dir_ / "stderr.txt";
    // Each run in a test writes to the same stderr file, so its text is read into the result
    // before another run can replace it.
    int code = outrider::testing::runProgram(Arguments{OUTRIDER_BINARY} + arguments, "/dev/null", err);
    std::ifstream in(err);
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    return {code, text};
  }
  outrider::testing::TempFolder folder_{"outrider cli-"};
  // Declared after folder_ because it is initialised from that folder's path.
  std::filesystem::path dir_ = folder_.path();
};

// Each list is added to options that are valid by themselves, so the refusal comes from the added
// part: an unknown option, a missing value, a value that is no number or out of range, a path in
// place of a mode, or a replay together with an input file.
TEST_F(CommandLineTest, BadCommandLinesGiveUsageAndExitTwo) {
  for (const Arguments& bad : std::vector<Arguments>{{"--bogus"},
                                                     {"--seconds"},
                                                     {"--seconds", "abc"},
                                                     {"--seconds", "-1"},
                                                     {"--seconds", "nan"},
                                                     {"--seconds", "inf"},
                                                     {"--seconds", "1e30"},
                                                     {"--window", "12"},
                                                     {"--seed", "x"},
                                                     {"--replay", "../store"},
                                                     {"--replay", "mission", "--input", "run.json"}}) {
    GameExit run = runGame(common() + bad);
    EXPECT_EQ(run.exitCode, 2) << bad.front();
    EXPECT_NE(run.stderrText.find("usage: outrider"), std::string::npos) << bad.front();
  }
}

// A name that leads out of the scenes folder and one that matches no scene have to end the same
// way. Counting line breaks checks that the message is exactly one line.
TEST_F(CommandLineTest, BadSceneNamesExitThreeWithOneLine) {
  for (const char* bad : {"../etc/passwd", "Missing"}) {
    GameExit run = runGame(common() + Arguments{"--scene", bad});
    EXPECT_EQ(run.exitCode, 3) << bad;
    EXPECT_EQ(std::count(run.stderrText.begin(), run.stderrText.end(), '\n'), 1) << run.stderrText;
  }
}

TEST_F(CommandLineTest, ExampleSceneIsLoggedAndDumped) {
  auto log = dir_ / "e.jsonl", state = dir_ / "s.json";
  GameExit run =
      runGame(common() + Arguments{"--scene", "Example", "--seconds", "2", "--log-events", log, "--dump-state", state});
  // Stops here on failure, since the log and the dump read below may not have been written.
  ASSERT_EQ(run.exitCode, 0) << run.stderrText;
  std::ifstream events(log);
  std::string first;
  // Each line of the log is a JSON object of its own, and the loaded scene has to be the very
  // first event.
  std::getline(events, first);
  auto loaded = nlohmann::json::parse(first);
  EXPECT_EQ(loaded["event"], "scene.loaded");
  EXPECT_EQ(loaded["scene"], "Example");
  auto dump = nlohmann::json::parse(std::ifstream(state));
  EXPECT_EQ(dump["scene"], "Example");
  bool sawMarker = false;
  for (const auto& object : dump["objects"]) {
    EXPECT_TRUE(object.contains("components"));
    // The object may stand anywhere in the dump, so the flag gathers over all of them; path and
    // tag have to match on the same object.
    sawMarker |= object["path"] == "Ground/Marker" && object["tag"] == "Pickup";
  }
  EXPECT_TRUE(sawMarker);
}

}  // namespace

namespace {

// Files named on the command line that cannot be read or written as asked: one
// line naming the file and the exit code the README gives, never a silent success.
TEST_F(CommandLineTest, FilesThatCannotServeAreNamedWithTheirExitCode) {
  struct Case {
    const char* what;
    Arguments arguments;
    int exitCode;
    const char* message;
  };
  // A short run that is valid as it stands; the cases built on it add a single option, which is
  // then the cause of the failure.
  const Arguments run = {"--scene", "Example", "--seconds", "0.1"};
  // Linux device files supply the hard cases. Reading /dev/zero never reaches an end, so only a
  // size limit can stop it, and /dev/full opens normally but fails writes as a full disk does, so
  // the error shows only if the program checks its writing.
  const std::vector<Case> cases = {
      {"a folder as the input timeline", run + Arguments{"--input", dir_}, 2, "it is a folder"},
      {"an endless input timeline", run + Arguments{"--input", "/dev/zero"}, 2, "larger than 16 MB"},
      {"a screenshot onto a full disk", run + Arguments{"--screenshot", "/dev/full"}, 1, "cannot save screenshot /dev/full"},
      {"an event log onto a full disk", run + Arguments{"--log-events", "/dev/full"}, 1, "cannot write event log /dev/full"},
      {"a state dump onto a full disk", run + Arguments{"--dump-state", "/dev/full"}, 1, "cannot write state dump /dev/full"},
      {"a recorded run onto a full disk", run + Arguments{"--record", "/dev/full"}, 1,
       "cannot write the recorded run /dev/full"},
      {"the last run of a mode never played", Arguments{"--replay", "arena"}, 2, "no last arena run is kept"},
  };
  for (const auto& c : cases) {
    GameExit result = runGame(common() + c.arguments);
    EXPECT_EQ(result.exitCode, c.exitCode) << c.what << ": " << result.stderrText;
    EXPECT_NE(result.stderrText.find(c.message), std::string::npos) << c.what << ": " << result.stderrText;
    // One line break means that the failure is reported once, with no further messages after it.
    EXPECT_EQ(std::count(result.stderrText.begin(), result.stderrText.end(), '\n'), 1) << result.stderrText;
  }
}

// An assets folder of our own where files are missing, misplaced or wrong.
TEST_F(CommandLineTest, BadAssetsEndInExitThreeAndBadSettingsFallBack) {
  auto assets = dir_ / "my assets";
  std::filesystem::create_directories(assets / "templates");
  // This makes Folder.json itself a folder: the scene is there by name but cannot be read as a
  // file.
  std::filesystem::create_directories(assets / "scenes" / "Folder.json");
  std::ofstream(assets / "scenes" / "Plain.json") << R"({"objects": [{"name": "A"}]})";
  // Written out in full because common() points to the project's own assets folder.
  const Arguments own = {"--headless", "--assets", assets, "--data-dir", dir_ / "data", "--seconds", "0.1"};

  // There is no settings file yet, and the run still gets as far as complaining about the scene.
  GameExit folder = runGame(own + Arguments{"--scene", "Folder"});
  EXPECT_EQ(folder.exitCode, 3) << folder.stderrText;
  EXPECT_NE(folder.stderrText.find("Folder.json: scene \"Folder\" is not a file"), std::string::npos)
      << folder.stderrText;

  // The JSON is well formed but both values are wrong: a number for a scene name and a negative
  // time. The run has to go on and exit with 0, and both settings have to be named, so the first
  // complaint must not hide the second.
  std::ofstream(assets / "settings.json") << R"({"startScene": 7, "ads": {"loadSeconds": -1}})";
  GameExit fallback = runGame(own + Arguments{"--scene", "Plain"});
  EXPECT_EQ(fallback.exitCode, 0) << fallback.stderrText;
  EXPECT_NE(fallback.stderrText.find("startScene: must be a scene name"), std::string::npos) << fallback.stderrText;
  EXPECT_NE(fallback.stderrText.find("ads.loadSeconds: must be"), std::string::npos) << fallback.stderrText;

  // The file has to go first, as a folder cannot be made where a file of that name stands. Unlike
  // wrong values, settings that are not a file at all end the run with exit code 3, even though
  // the Plain scene is sound.
  std::filesystem::remove(assets / "settings.json");
  std::filesystem::create_directories(assets / "settings.json");
  GameExit settingsFolder = runGame(own + Arguments{"--scene", "Plain"});
  EXPECT_EQ(settingsFolder.exitCode, 3) << settingsFolder.stderrText;
  EXPECT_NE(settingsFolder.stderrText.find("settings is not a file"), std::string::npos) << settingsFolder.stderrText;
}

}  // namespace
