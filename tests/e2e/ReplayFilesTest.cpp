// The files around replays: a replay plays on the progress it was recorded
// on (never on the player's own, which it leaves alone), a bad replay file is
// refused in one message, and a run that cannot be kept or recorded says so
// without losing the game.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "e2e/GameRun.h"
#include "platform/store/KeyValueStore.h"

namespace outrider::e2e {
namespace {

// The release follows its press by 0.05 s, so tap(5.5, ...) gives a press at 5.5 and a release at
// 5.55.
std::vector<Json> tap(double t, const std::string& control) {
  return {{{"t", t}, {"press", control}}, {{"t", t + 0.05}, {"release", control}}};
}

// Each search resumes one character after the last hit, so overlapping matches count too: "aa" is
// found twice in "aaa". The part must not be empty, since that would match at every position.
int countOf(const std::string& text, const std::string& part) {
  int count = 0;
  for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++count;
  return count;
}

TEST(ReplayFiles, AReplayPlaysOnTheProgressItWasRecordedOnAndLeavesTheStoreAlone) {
  GameRun recorded("replay-progress"), replayed("replay-progress-replayed");
  // A first start answers the consent question...
  recorded.input(tap(1.0, "Consent.YESagreeButtonClicked"));
  // This start has to finish before the recorded one: both use the same run folder, and the answer
  // it stores is what lets the second start pass the question.
  ASSERT_EQ(recorded.play("ConsentCheck", 1.5f), 0) << recorded.stderrText();
  // ...so the recorded start goes on to the splash and the menu without asking.
  recorded.input(tap(5.5, "MainMenu.PlayGame")).extra({"--record", recorded.path("run.json")});
  ASSERT_EQ(recorded.play("ConsentCheck", 7.5f), 0) << recorded.stderrText();
  std::vector<std::string> scenes;
  for (const auto& loaded : recorded.events("scene.loaded")) scenes.push_back(loaded["scene"]);
  // Reaching GameMode proves that the recorded start skipped the question. Without that, the
  // changed consent value below could not tell the two stores apart.
  ASSERT_EQ(scenes, (std::vector<std::string>{"ConsentCheck", "SplashScene", "MainMenu", "GameMode"}));
  ASSERT_NE(recorded.fileText("run.json").find("\"ConsentVersion\":1"), std::string::npos)
      << "the start line holds what the store held";

  // The player's own store, where the replay is watched, says the consent is to be asked again.
  const std::filesystem::path data = replayed.dir() / "data";
  std::filesystem::copy(recorded.dir() / "data", data, std::filesystem::copy_options::recursive);
  std::filesystem::remove_all(data / "replays");
  // The recording holds 1 and this store now holds 0, so a replay that read this store would stop
  // at the question and its dump and log would differ. The write comes before the bytes are read
  // below, so the final comparison covers only what the replay does.
  KeyValueStore::open(data)->writeInt("ConsentVersion", 0);
  const std::string storeBefore = replayed.fileText("data/store.sqlite");

  ASSERT_EQ(replayed.replay(recorded.path("run.json")), 0) << replayed.stderrText();
  EXPECT_TRUE(sameFile(replayed, recorded, "state.json"));
  EXPECT_TRUE(sameFile(replayed, recorded, "events.jsonl"));
  // Comparing inside EXPECT_TRUE keeps a failure from printing the raw database bytes.
  EXPECT_TRUE(replayed.fileText("data/store.sqlite") == storeBefore) << "the player's progress is not touched";
}

// Frame lengths measured in a window vary from run to run, so the state dumps can match only if
// the replay steps by the recorded lengths.
TEST(ReplayFiles, ARunInAWindowReplaysHeadlessOnItsOwnMeasuredFrames) {
  GameRun recorded("replay-windowed"), replayed("replay-windowed-replayed");
  recorded.windowed()
      .input({{{"t", 0.2}, {"press", "AccelerateButton"}},
              {{"t", 0.6}, {"key", "a"}, {"down", true}},
              {{"t", 1.2}, {"key", "a"}, {"down", false}},
              {{"t", 1.4}, {"release", "AccelerateButton"}}})
      .extra({"--record", recorded.path("run.json")});
  ASSERT_EQ(recorded.play("MainGame", 1.6f), 0) << recorded.stderrText();
  ASSERT_EQ(replayed.replay(recorded.path("run.json")), 0) << replayed.stderrText();
  EXPECT_TRUE(sameFile(replayed, recorded, "state.json"));
  // The event for the first shown frame is the one allowed to differ, so it is dropped from both
  // logs; the remaining events must agree in content and order.
  auto withoutShownFrame = [](const GameRun& run) {
    std::vector<Json> events;
    for (const auto& event : run.events())
      if (event["event"] != "firstFrameShown") events.push_back(event);
    return events;
  };
  EXPECT_EQ(withoutShownFrame(replayed), withoutShownFrame(recorded));
}

TEST(ReplayFiles, AReplayFromAnotherBuildSaysSoOnceAndStillPlays) {
  GameRun recorded("replay-build"), same("replay-build-same"), other("replay-build-other");
  recorded.input({{{"t", 0.2}, {"press", "AccelerateButton"}}}).extra({"--record", recorded.path("run.json")});
  ASSERT_EQ(recorded.play("MainGame", 1.0f), 0) << recorded.stderrText();
  std::string text = recorded.fileText("run.json");
  const size_t key = text.find("\"build\":\"");
  ASSERT_NE(key, std::string::npos) << "the start line names the build";

  ASSERT_EQ(same.replay(recorded.path("run.json")), 0);
  // The untouched file is the control case: it shows that the message further down comes from the
  // changed build id alone.
  EXPECT_EQ(same.stderrText(), "") << "this build's own replay says nothing";

  // The searched text is 9 characters long, so key + 9 is the first character of the id. Sixteen
  // characters replace sixteen, which leaves the rest of the recording as it was.
  text.replace(key + 9, 16, "00000000000000ff");
  const std::string foreign = other.path("foreign.json");
  // The temporary stream closes at the end of the statement, so the file is complete before the
  // replay opens it.
  std::ofstream(foreign) << text;
  ASSERT_EQ(other.replay(foreign), 0) << other.stderrText();
  EXPECT_EQ(other.stderrText(),
            "outrider: " + foreign + " was recorded by another build of the game; it may play out differently\n");
  EXPECT_TRUE(sameFile(other, recorded, "state.json")) << "and it plays all the same";
}

TEST(ReplayFiles, ABadReplayFileIsRefusedInOneLineNamingIt) {
  GameRun run("replay-bad-file");
  const std::string file = run.path("run.json");
  std::ofstream(file) << R"({"t": 0, "replay": 9, "scene": "MainGame", "seed": 1, "screen": [1280, 720]})" << "\n";
  EXPECT_EQ(run.replay(file), 2);
  // The whole error text is compared, so a second message would fail the test. The 1 after the
  // file name is the line at fault.
  EXPECT_EQ(run.stderrText(), "outrider: " + file +
                                  ":1: a replay of a newer version of the game (format 9; this one reads 1)\n");
}

TEST(ReplayFiles, ALastRunThatCannotBeKeptIsToldOnceAndTheGameGoesOn) {
  GameRun run("replay-not-kept");
  // A plain file with this name prevents a folder from being created at the same path.
  std::ofstream(run.dir() / "data" / "replays") << "a file where the folder would go";
  // Going away keeps the run so far, and so does the exit: two tries, one message.
  run.input({{{"t", 0.5}, {"window", "away"}}, {{"t", 1.0}, {"window", "back"}}});
  ASSERT_EQ(run.play("MainGame", 2.0f), 0) << run.stderrText();
  // A count of 0 would mean that the failure went untold, and 2 that both tries reported it.
  EXPECT_EQ(countOf(run.stderrText(), "the last run is not kept"), 1) << run.stderrText();
  EXPECT_EQ(run.events("scene.loaded").size(), 1u);
  EXPECT_FALSE(run.object("Motorbike").is_null()) << "the run went on to its end";
}

TEST(ReplayFiles, ARecordingThatCannotBeWrittenFailsTheRunAndSaysWhere) {
  GameRun run("replay-record-fails");
  const std::string file = run.path("no such folder/run.json");
  run.extra({"--record", file});
  // A recording asked for by option turns the exit status to 1, whereas the automatically kept run
  // above fails with status 0.
  EXPECT_EQ(run.play("MainGame", 0.5f), 1);
  EXPECT_NE(run.stderrText().find("cannot write the recorded run " + file), std::string::npos) << run.stderrText();
  EXPECT_TRUE(std::filesystem::exists(run.dir() / "data" / "replays" / "point-run.json"))
      << "the kept run does not depend on it";
}

}  // namespace
}  // namespace outrider::e2e
