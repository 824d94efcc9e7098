// Reading --input timelines: good lines, and one clear message for a bad one.

#include <gtest/gtest.h>

#include "support/CaseNames.h"

#include <filesystem>
#include <fstream>

#include "platform/input/InputTimeline.h"
#include "support/TempFolder.h"

namespace outrider {
namespace {

TEST(InputTimeline, ReadsEveryKindOfLineAndOrdersThemByTime) {
  std::string error;
  // The lines are out of order on purpose: the latest comes first, and a blank line sits third. By
  // time, the file's lines come out as 2, 4, 5, 6 and 1.
  const auto timeline = InputTimeline::parse(R"({"t": 2, "key": "Left Shift", "down": true}
{"t": 0.5, "pointer": "down", "x": 100, "y": 650.5, "id": 2}

{"t": 1, "pointer": "up", "id": 2}
{"t": 1, "press": "GameManager.RestartGame"}
{"t": 1.5, "release": "AccelerateButton", "id": 4}
)",
                                             "run.jsonl", &error);
  ASSERT_TRUE(timeline) << error;
  ASSERT_EQ(timeline->entries.size(), 5u);
  const auto& entries = timeline->entries;

  // An entry keeps the line number it had in the file, counted from 1, even after sorting.
  EXPECT_EQ(entries[0].line, 2);
  const auto& down = std::get<TimelinePointer>(entries[0].action);
  EXPECT_EQ(down.phase, PointerPhase::Down);
  EXPECT_EQ(down.id, 2);
  EXPECT_EQ(*down.position, glm::vec2(100, 650.5f));

  // Equal times keep their order in the file.
  EXPECT_EQ(entries[1].line, 4);
  const auto& up = std::get<TimelinePointer>(entries[1].action);
  EXPECT_EQ(up.phase, PointerPhase::Up);
  // An "up" may leave out its place, and the position is then empty, not (0, 0).
  EXPECT_FALSE(up.position);
  const auto& press = std::get<TimelinePress>(entries[2].action);
  EXPECT_EQ(press.control, "GameManager.RestartGame");
  EXPECT_TRUE(press.down);
  // A press without an "id" leaves it unset, so it can be told apart from one that asks for
  // pointer 0.
  EXPECT_FALSE(press.id);
  const auto& release = std::get<TimelinePress>(entries[3].action);
  EXPECT_FALSE(release.down);
  EXPECT_EQ(release.id, 4);
  const auto& key = std::get<TimelineKey>(entries[4].action);
  EXPECT_EQ(key.key, Key::LeftShift);
  EXPECT_TRUE(key.down);
  EXPECT_DOUBLE_EQ(entries[4].t, 2.0);
}

struct BadLine {
  const char* line;
  // The text after "bad.jsonl:3: ", compared in full, so a change of wording in the parser must be
  // made here too.
  const char* message;
};
void PrintTo(const BadLine& bad, std::ostream* out) { *out << bad.line; }

class InputTimelineErrors : public ::testing::TestWithParam<BadLine> {};

TEST_P(InputTimelineErrors, NameTheFileAndLine) {
  // The bad line comes third, after a good line and a blank one, so the expected number 3 proves
  // that blank lines count. The good line after it must not rescue the file: one bad line refuses
  // the whole timeline.
  const std::string text = std::string(R"({"t": 0, "key": "space", "down": true})") + "\n\n" + GetParam().line + "\n" +
                           R"({"t": 9, "key": "space", "down": false})";
  std::string error;
  EXPECT_FALSE(InputTimeline::parse(text, "bad.jsonl", &error));
  EXPECT_EQ(error, std::string("bad.jsonl:3: ") + GetParam().message);
}

// Some rows fail earlier than they seem to. 1e400 does not fit a double, so the line already fails
// as JSON and never reaches the checks on "t". The nested "id" is refused for its shape, before
// its value is looked at. "left x" is an axis, so it takes "value", and "down" is unknown to it
// although a pad button needs it.
INSTANTIATE_TEST_SUITE_P(
    Table, InputTimelineErrors,
    ::testing::Values(BadLine{R"({"t": 1, "pointer": "down", "x": 5)", "not a JSON object"},
                      BadLine{R"([1, 2])", "not a JSON object"},
                      BadLine{R"({"t": 1e400, "press": "A"})", "not a JSON object"},
                      BadLine{R"({"pointer": "down", "x": 1, "y": 2})", "missing \"t\""},
                      BadLine{R"({"t": "soon", "press": "A"})", "\"t\" must be a number"},
                      BadLine{R"({"t": -1, "press": "A"})", "\"t\" must not be negative"},
                      BadLine{R"({"t": 1})", "needs exactly one of \"pointer\", \"press\", \"release\", \"key\", \"window\" or \"pad\""},
                      BadLine{R"({"t": 1, "press": "A", "release": "A"})",
                              "needs exactly one of \"pointer\", \"press\", \"release\", \"key\", \"window\" or \"pad\""},
                      BadLine{R"({"t": 1, "pointer": "tap", "x": 1, "y": 2})",
                              "\"pointer\" must be \"down\", \"move\" or \"up\""},
                      BadLine{R"({"t": 1, "pointer": "move", "x": 1})", "give both \"x\" and \"y\""},
                      BadLine{R"({"t": 1, "pointer": "down"})", "pointer down and move need \"x\" and \"y\""},
                      BadLine{R"({"t": 1, "pointer": "down", "x": 1, "y": "2"})", "\"y\" must be a number"},
                      BadLine{R"({"t": 1, "pointer": "down", "x": 1, "y": 2, "id": 1.5})",
                              "\"id\" must be a whole number from 0 to 1000"},
                      BadLine{R"({"t": 1, "pointer": "down", "x": 1, "y": 2, "id": -1})",
                              "\"id\" must be a whole number from 0 to 1000"},
                      BadLine{R"({"t": 1, "pointer": "down", "x": 1, "y": 2, "finger": 1})", "unknown field \"finger\""},
                      BadLine{R"({"t": 1, "press": ""})", "\"press\" must name a control"},
                      BadLine{R"({"t": 1, "release": 3})", "\"release\" must name a control"},
                      BadLine{R"({"t": 1, "key": "hyper", "down": true})", "unknown key \"hyper\""},
                      BadLine{R"({"t": 1, "key": "space"})", "a key needs \"down\": true or false"},
                      BadLine{R"({"t": 1, "window": "minimised"})", "\"window\" must be \"away\" or \"back\""},
                      BadLine{R"({"t": 1, "key": "space", "down": 1})", "a key needs \"down\": true or false"},
                      BadLine{R"({"t": 1, "press": "A", "id": [[[[[[1]]]]]]})", "not a JSON object of plain values"},
                      BadLine{R"({"t": 1, "pad": "turbo", "down": true})", "unknown pad button or axis \"turbo\""},
                      BadLine{R"({"t": 1, "pad": "a"})", "a pad button needs \"down\": true or false"},
                      BadLine{R"({"t": 1, "pad": "left x", "value": 2})", "\"value\" must be from -1 to 1"},
                      BadLine{R"({"t": 1, "pad": "left x", "down": true})", "unknown field \"down\""},
                      BadLine{R"({"t": 1, "frames": [0.016]})",
                              "frame lengths belong to a replay, which starts with a \"replay\" line"},
                      BadLine{R"({"t": 0, "replay": 1, "scene": "MainGame", "seed": 1, "screen": [1280, 720]})",
                              "a replay's start belongs on its first line"}),
    // Several lines share a message: the number keeps the names apart.
    [](const auto& info) { return testing::caseName(info.param.message) + "_" + std::to_string(info.index); });

TEST(InputTimeline, ReadsAPadsButtonsAndAxes) {
  std::string error;
  // The name after "pad" decides what else the line holds: a button takes "down", an axis takes
  // "value". The last line has no newline at its end and must still be read.
  const auto timeline = InputTimeline::parse(R"({"t": 1, "pad": "right shoulder", "down": true}
{"t": 2, "pad": "left trigger", "value": 0.25})",
                                             "pad.jsonl", &error);
  ASSERT_TRUE(timeline) << error;
  ASSERT_EQ(timeline->entries.size(), 2u);
  const auto& button = std::get<TimelinePad>(timeline->entries[0].action);
  EXPECT_EQ(button.button, PadButton::RightShoulder);
  EXPECT_TRUE(button.down);
  const auto& axis = std::get<TimelinePadAxis>(timeline->entries[1].action);
  EXPECT_EQ(axis.axis, PadAxis::LeftTrigger);
  EXPECT_FLOAT_EQ(axis.value, 0.25f);
  // Callers can tell a hand-written timeline from a replay by whether run is set.
  EXPECT_FALSE(timeline->run) << "a timeline without a start line is no recorded run";
}

TEST(InputTimeline, ReadsARecordedRunsStartAndFrames) {
  std::string error;
  // The seed is the largest 64-bit unsigned number. It would not survive a trip through a signed
  // integer or a double, so it has to be read as unsigned.
  const auto timeline = InputTimeline::parse(
      R"({"t": 0, "replay": 1, "scene": "Levelw1l1", "seed": 18446744073709551615, "screen": [2400, 1080], "store": {"points": 120, "consent": "yes"}}
{"t": 0.1, "frames": [0.016666668, 0.25]}
{"t": 0.2, "key": "w", "down": true}
{"t": 0.3, "frames": [0.05]})",
      "run.json", &error);
  ASSERT_TRUE(timeline) << error;
  ASSERT_TRUE(timeline->run);
  EXPECT_EQ(timeline->run->scene, "Levelw1l1");
  EXPECT_EQ(timeline->run->seed, 18446744073709551615u);
  EXPECT_EQ(timeline->run->screen, glm::ivec2(2400, 1080));
  using Stored = std::variant<int, std::string>;
  ASSERT_EQ(timeline->run->store.size(), 2u);
  // The line gives "points" before "consent", but the store comes out in key order, whatever the
  // order in the file.
  EXPECT_EQ(timeline->run->store[0], (std::pair<std::string, Stored>{"consent", "yes"}));
  EXPECT_EQ(timeline->run->store[1], (std::pair<std::string, Stored>{"points", 120}));
  // Both "frames" lines are joined into one list, though a key line stands between them.
  EXPECT_EQ(timeline->frameSeconds, (std::vector<float>{0.016666668f, 0.25f, 0.05f})) << "frames keep file order";
  // The start and the frame lines become no entries of their own; only the key does, and it keeps
  // its line number, 3.
  ASSERT_EQ(timeline->entries.size(), 1u);
  EXPECT_EQ(timeline->entries[0].line, 3);
}

struct BadReplay {
  const char* name;
  // A std::string and not a plain pointer, because one row holds zero bytes.
  std::string text;
  // Starts right after the file name, so it brings its own ":1: " or, for a problem of the whole
  // file, just ": ".
  const char* message;
};
void PrintTo(const BadReplay& bad, std::ostream* out) { *out << bad.name; }

// Builds a valid first line with the given fields put in before the closing brace, so they must
// begin with a comma, as in ', "build": 12'. An empty text gives a plain good start.
std::string startLine(const std::string& fields) {
  return R"({"t": 0, "replay": 1, "scene": "MainGame", "seed": 1, "screen": [1280, 720])" + fields + "}\n";
}
// The smallest valid set of frames. Rows that test a bad start add it so that a lack of frames
// cannot be what fails them.
const std::string kFrames = "{\"t\": 0.1, \"frames\": [0.016]}\n";

class DamagedOrForeignReplays : public ::testing::TestWithParam<BadReplay> {};

TEST_P(DamagedOrForeignReplays, AreNamedInOneMessage) {
  std::string error;
  EXPECT_FALSE(InputTimeline::parse(GetParam().text, "run.json", &error));
  EXPECT_EQ(error, std::string("run.json") + GetParam().message);
}

INSTANTIATE_TEST_SUITE_P(
    Table, DamagedOrForeignReplays,
    ::testing::Values(
        BadReplay{"newer game", R"({"t": 0, "replay": 2, "scene": "MainGame", "seed": 1, "screen": [1280, 720]})",
                  ":1: a replay of a newer version of the game (format 2; this one reads 1)"},
        BadReplay{"path for a scene", R"({"t": 0, "replay": 1, "scene": "../../etc/x", "seed": 1, "screen": [1280, 720]})",
                  ":1: \"scene\" must name a scene (letters, digits, '_')"},
        BadReplay{"negative seed", R"({"t": 0, "replay": 1, "scene": "MainGame", "seed": -1, "screen": [1280, 720]})",
                  ":1: \"seed\" must be a whole number, 0 or more"},
        BadReplay{"tiny screen", R"({"t": 0, "replay": 1, "scene": "MainGame", "seed": 1, "screen": [8, 720]})",
                  ":1: \"screen\" must be a whole number from 64 to 16384"},
        BadReplay{"version nought", R"({"t": 0, "replay": 0, "scene": "MainGame", "seed": 1, "screen": [1280, 720]})",
                  ":1: \"replay\" must be a format number"},
        BadReplay{"stored number past 64 bits", startLine(R"(, "store": {"points": 18446744073709551615})") + kFrames,
                  ":1: \"store\" value of \"points\" must be a 32-bit whole number or a text"},
        BadReplay{"stored fraction", startLine(R"(, "store": {"points": 1.5})") + kFrames,
                  ":1: \"store\" value of \"points\" must be a 32-bit whole number or a text"},
        BadReplay{"a path field", startLine(R"(, "assets": "/tmp")") + kFrames, ":1: unknown field \"assets\""},
        BadReplay{"build key not hex", startLine(R"(, "build": "../x")") + kFrames,
                  ":1: \"build\" must be the recording build's key (up to 32 hex digits)"},
        BadReplay{"build key as a number", startLine(R"(, "build": 12)") + kFrames,
                  ":1: \"build\" must be the recording build's key (up to 32 hex digits)"},
        BadReplay{"frame of nothing", startLine("") + "{\"t\": 0.1, \"frames\": [0]}\n",
                  ":2: a frame length must be a number of seconds above 0 and at most 1"},
        BadReplay{"cut short before its frames", startLine(""), ": a replay with no frames: the file ends too soon"},
        BadReplay{"cut mid line", startLine("") + kFrames + R"({"t": 0.2, "key": "w", "do)",
                  ":3: not a JSON object"},
        BadReplay{"a state dump", "{\n \"objects\": []\n}\n",
                  ":1: not a JSON object (an input timeline or replay holds one JSON object per line)"},
        BadReplay{"a picture", std::string("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16),
                  ":1: not a JSON object (an input timeline or replay holds one JSON object per line)"}),
    [](const auto& info) { return testing::caseName(info.param.name); });

TEST(InputTimeline, AMissingFileIsNamed) {
  std::string error;
  EXPECT_FALSE(InputTimeline::load("/nonexistent/run.jsonl", &error));
  // The file could not be opened, so the message carries the path but no line number.
  EXPECT_EQ(error, "cannot read input timeline /nonexistent/run.jsonl");
}

// Files that are not timelines: read no further than the limit, never taken as empty.
TEST(InputTimeline, WhatIsNotATimelineFileIsNamed) {
  // /dev/zero never ends and reports no useful size, so the limit has to be kept by counting what
  // is read; a check of the size beforehand would let it through.
  const struct {
    const char* path;
    const char* expected;
  } cases[] = {{"/tmp", "cannot read input timeline /tmp: it is a folder"},
               {"/dev/zero", "cannot read input timeline /dev/zero: larger than 16 MB"}};
  for (const auto& c : cases) {
    std::string error;
    EXPECT_FALSE(InputTimeline::load(c.path, &error)) << c.path;
    EXPECT_EQ(error, c.expected);
  }
}

TEST(InputTimeline, LoadsFromAFile) {
  const testing::TempFolder folder("outrider-timeline-");
  const auto path = folder.file("run.jsonl");
  // The unnamed stream closes at the end of this statement, so the text is on disk before load
  // reads it. The line ends in \r\n, and the \r must not spoil the JSON.
  std::ofstream(path) << "{\"t\": 0.25, \"press\": \"Jump\"}\r\n";
  std::string error;
  const auto timeline = InputTimeline::load(path, &error);
  ASSERT_TRUE(timeline) << error;
  ASSERT_EQ(timeline->entries.size(), 1u);
  // The source is the full path as given to load, not just the file's name.
  EXPECT_EQ(timeline->source, path.string());
}

}  // namespace
}  // namespace outrider
