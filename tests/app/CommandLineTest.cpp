// The outrider program's command line, run as players and tools run it.

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sys/wait.h>
#include <unistd.h>

#include <nlohmann/json.hpp>

namespace {

struct GameExit {
  int exitCode;
  std::string stderrText;
};

// Each test runs in its own folder: CTest runs tests side by side.
std::filesystem::path testFolder() {
  return std::filesystem::temp_directory_path() /
         ("outrider-cli-" + std::to_string(::getpid()) + "-" +
          ::testing::UnitTest::GetInstance()->current_test_info()->name());
}

GameExit runGame(const std::string& arguments) {
  std::filesystem::path err = testFolder() / "stderr.txt";
  std::string command = std::string(OUTRIDER_BINARY) + " " + arguments + " 2>" + err.string() + " >/dev/null";
  int status = std::system(command.c_str());
  std::ifstream in(err);
  std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, text};
}

class CommandLineTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = testFolder();
    std::filesystem::remove_all(dir_);
    std::filesystem::create_directories(dir_);
  }
  std::string common() const {
    return "--headless --assets " + std::string(OUTRIDER_SOURCE_DIR) + "/assets --data-dir " + (dir_ / "data").string();
  }
  void TearDown() override { std::filesystem::remove_all(dir_); }
  std::filesystem::path dir_;
};

TEST_F(CommandLineTest, BadCommandLinesGiveUsageAndExitTwo) {
  for (const char* bad : {"--bogus", "--seconds", "--seconds abc", "--seconds -1", "--seconds nan", "--seconds inf",
                          "--seconds 1e30", "--window 12", "--seed x"}) {
    GameExit run = runGame(common() + " " + bad);
    EXPECT_EQ(run.exitCode, 2) << bad;
    EXPECT_NE(run.stderrText.find("usage: outrider"), std::string::npos) << bad;
  }
}

TEST_F(CommandLineTest, BadSceneNamesExitThreeWithOneLine) {
  for (const char* bad : {"../etc/passwd", "Missing"}) {
    GameExit run = runGame(common() + " --scene " + bad);
    EXPECT_EQ(run.exitCode, 3) << bad;
    EXPECT_EQ(std::count(run.stderrText.begin(), run.stderrText.end(), '\n'), 1) << run.stderrText;
  }
}

TEST_F(CommandLineTest, ExampleSceneIsLoggedAndDumped) {
  auto log = dir_ / "e.jsonl", state = dir_ / "s.json";
  GameExit run = runGame(common() + " --scene Example --seconds 2 --log-events " + log.string() + " --dump-state " +
                    state.string());
  ASSERT_EQ(run.exitCode, 0) << run.stderrText;
  std::ifstream events(log);
  std::string first;
  std::getline(events, first);
  auto loaded = nlohmann::json::parse(first);
  EXPECT_EQ(loaded["event"], "scene.loaded");
  EXPECT_EQ(loaded["scene"], "Example");
  auto dump = nlohmann::json::parse(std::ifstream(state));
  EXPECT_EQ(dump["scene"], "Example");
  bool sawMarker = false;
  for (const auto& object : dump["objects"]) {
    EXPECT_TRUE(object.contains("components"));
    sawMarker |= object["path"] == "Ground/Marker" && object["tag"] == "Pickup";
  }
  EXPECT_TRUE(sawMarker);
}

}  // namespace
