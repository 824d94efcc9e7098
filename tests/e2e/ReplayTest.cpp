// A run of each mode, ridden hard through its on-screen buttons, is recorded
// (--record, and the mode's last run in the data folder) and replayed from the
// file alone: the replay ends in the same state dump and event log, byte for
// byte, and leaves the saved progress and the kept runs alone.

#include <gtest/gtest.h>

#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

#include "e2e/GameRun.h"
#include "support/CaseNames.h"

namespace outrider::e2e {
namespace {

struct ModeRun {
  std::string mode;  // the kept file's name
  std::string scene;
  float seconds;
  std::vector<Json> extra;  // what this mode adds to the common ride
};
void PrintTo(const ModeRun& run, std::ostream* out) { *out << run.mode << " in " << run.scene; }

// Full throttle from the first moment, steering on keys and the on-screen
// buttons at once, nitro, the hand brake mid-turn, a pad's trigger and stick,
// the game left and come back to, and the brake held to the end.
std::vector<Json> everyControlRide() {
  return {{{"t", 0.1}, {"press", "AccelerateButton"}},
          {{"t", 0.1}, {"press", "AccelerateButton"}},  // pressed twice
          {{"t", 0.5}, {"key", "left"}, {"down", true}},
          {{"t", 0.8}, {"press", "RightButton"}},
          {{"t", 1.2}, {"pad", "right trigger"}, {"value", 1.0}},
          {{"t", 1.3}, {"pad", "left x"}, {"value", -0.6}},
          {{"t", 1.4}, {"press", "NitroButton"}},
          {{"t", 1.5}, {"key", "left"}, {"down", false}},
          {{"t", 1.8}, {"release", "RightButton"}},
          {{"t", 2.0}, {"press", "HandBrakeButton"}},
          {{"t", 2.1}, {"pointer", "move"}, {"x", 700}, {"y", 500}, {"id", 9}},  // a stray finger that is not down
          {{"t", 2.2}, {"pointer", "down"}, {"x", 300}, {"y", 620}, {"id", 9}},
          {{"t", 2.4}, {"pointer", "move"}, {"x", 90}, {"y", 640}, {"id", 9}},
          {{"t", 2.5}, {"release", "HandBrakeButton"}},
          {{"t", 2.6}, {"pointer", "up"}, {"id", 9}},
          {{"t", 2.7}, {"window", "away"}},
          {{"t", 2.9}, {"window", "back"}},
          {{"t", 3.0}, {"press", "Resume"}},
          {{"t", 3.05}, {"release", "Resume"}},
          {{"t", 3.0}, {"pad", "left x"}, {"value", 0.0}},
          {{"t", 3.2}, {"release", "NitroButton"}},
          {{"t", 3.5}, {"key", "d"}, {"down", true}},
          {{"t", 4.0}, {"key", "d"}, {"down", false}},
          {{"t", 4.2}, {"release", "AccelerateButton"}},
          {{"t", 4.2}, {"pad", "right trigger"}, {"value", 0.0}},
          {{"t", 4.3}, {"key", "space"}, {"down", true}}};
}

std::vector<Json> firing() {
  return {{{"t", 0.3}, {"press", "ShootButton"}}, {{"t", 1.0}, {"press", "ShootMissileButton"}},
          {{"t", 1.1}, {"release", "ShootMissileButton"}}, {{"t", 2.0}, {"release", "ShootButton"}},
          {{"t", 3.3}, {"key", "l"}, {"down", true}}, {{"t", 3.8}, {"key", "l"}, {"down", false}}};
}

std::vector<ModeRun> modeRuns() {
  return {{"point-run", "MainGame", 5.0f, {}},
          {"mission", "Levelw1l1", 5.0f, [] {
             std::vector<Json> lines = firing();
             lines.push_back({{"t", 0.05}, {"press", "InstructionsScreen.StartButtonClicked"}});
             lines.push_back({{"t", 0.08}, {"release", "InstructionsScreen.StartButtonClicked"}});
             return lines;
           }()},
          {"arena", "FightMap", 5.0f, firing()},
          {"training", "TrainingArea", 5.0f, firing()},
          {"transport", "Level1", 5.0f, {}},
          {"weapon-range", "WeaponRange", 5.0f, firing()}};
}

class ReplayOfEachMode : public ::testing::TestWithParam<ModeRun> {};

TEST_P(ReplayOfEachMode, EndsInTheSameStateAndEventLog) {
  const ModeRun& run = GetParam();
  GameRun recorded("replay-" + run.mode + "-recorded"), replayed("replay-" + run.mode + "-replayed");
  std::vector<Json> ride = everyControlRide();
  ride.insert(ride.end(), run.extra.begin(), run.extra.end());
  recorded.input(ride).extra({"--seed", "7", "--record", recorded.path("run.json")});
  ASSERT_EQ(recorded.play(run.scene, run.seconds), 0) << recorded.stderrText();
  EXPECT_EQ(recorded.stderrText(), "") << "every press of the ride found its control";

  const std::string file = recorded.fileText("run.json");
  ASSERT_NE(file.find("\"frames\""), std::string::npos);
  ASSERT_NE(file.find("\"pad\":\"right trigger\""), std::string::npos) << "the pad's lines are recorded";
  EXPECT_TRUE(recorded.fileText("data/replays/" + run.mode + ".json") == file)
      << "the mode's last run is kept in the data folder";

  // Watched where it was kept, as a player does with --replay MODE.
  const std::filesystem::path kept = replayed.dir() / "data" / "replays" / (run.mode + ".json");
  std::filesystem::create_directories(kept.parent_path());
  std::filesystem::copy_file(recorded.dir() / "data" / "replays" / (run.mode + ".json"), kept);
  replayed.extra({"--record", replayed.path("again.json")});
  ASSERT_EQ(replayed.replayKept(run.mode), 0) << replayed.stderrText();
  EXPECT_TRUE(sameFile(replayed, recorded, "state.json"));
  EXPECT_TRUE(sameFile(replayed, recorded, "events.jsonl"));
  EXPECT_TRUE(replayed.fileText("again.json") == file) << "a replay recorded again is the same run";
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(kept.parent_path()), {}), 1)
      << "watching a replay is no new run: nothing more is kept";
  EXPECT_TRUE(replayed.fileText("data/replays/" + run.mode + ".json") == file) << "the kept run is left as it was";
  EXPECT_FALSE(std::filesystem::exists(replayed.dir() / "data" / "store.sqlite"))
      << "a replay plays on the recorded progress, in memory";
}

INSTANTIATE_TEST_SUITE_P(Modes, ReplayOfEachMode, ::testing::ValuesIn(modeRuns()),
                         [](const ::testing::TestParamInfo<ModeRun>& info) {
                           return testing::caseName(info.param.mode);
                         });

}  // namespace
}  // namespace outrider::e2e
