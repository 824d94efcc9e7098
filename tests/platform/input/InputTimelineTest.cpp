// Reading --input timelines: good lines, and one clear message for a bad one.

#include <gtest/gtest.h>

#include "support/CaseNames.h"

#include <filesystem>
#include <fstream>

#include <unistd.h>

#include "platform/input/InputTimeline.h"

namespace outrider {
namespace {

TEST(InputTimeline, ReadsEveryKindOfLineAndOrdersThemByTime) {
  std::string error;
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

  EXPECT_EQ(entries[0].line, 2);
  const auto& down = std::get<TimelinePointer>(entries[0].action);
  EXPECT_EQ(down.phase, PointerPhase::Down);
  EXPECT_EQ(down.id, 2);
  EXPECT_EQ(*down.position, glm::vec2(100, 650.5f));

  // Equal times keep their order in the file.
  EXPECT_EQ(entries[1].line, 4);
  const auto& up = std::get<TimelinePointer>(entries[1].action);
  EXPECT_EQ(up.phase, PointerPhase::Up);
  EXPECT_FALSE(up.position);
  const auto& press = std::get<TimelinePress>(entries[2].action);
  EXPECT_EQ(press.control, "GameManager.RestartGame");
  EXPECT_TRUE(press.down);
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
  const char* message;
};
void PrintTo(const BadLine& bad, std::ostream* out) { *out << bad.line; }

class InputTimelineErrors : public ::testing::TestWithParam<BadLine> {};

TEST_P(InputTimelineErrors, NameTheFileAndLine) {
  const std::string text = std::string(R"({"t": 0, "key": "space", "down": true})") + "\n\n" + GetParam().line + "\n" +
                           R"({"t": 9, "key": "space", "down": false})";
  std::string error;
  EXPECT_FALSE(InputTimeline::parse(text, "bad.jsonl", &error));
  EXPECT_EQ(error, std::string("bad.jsonl:3: ") + GetParam().message);
}

INSTANTIATE_TEST_SUITE_P(
    Table, InputTimelineErrors,
    ::testing::Values(BadLine{R"({"t": 1, "pointer": "down", "x": 5)", "not a JSON object"},
                      BadLine{R"([1, 2])", "not a JSON object"},
                      BadLine{R"({"t": 1e400, "press": "A"})", "not a JSON object"},
                      BadLine{R"({"pointer": "down", "x": 1, "y": 2})", "missing \"t\""},
                      BadLine{R"({"t": "soon", "press": "A"})", "\"t\" must be a number"},
                      BadLine{R"({"t": -1, "press": "A"})", "\"t\" must not be negative"},
                      BadLine{R"({"t": 1})", "needs exactly one of \"pointer\", \"press\", \"release\", \"key\" or \"window\""},
                      BadLine{R"({"t": 1, "press": "A", "release": "A"})",
                              "needs exactly one of \"pointer\", \"press\", \"release\", \"key\" or \"window\""},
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
                      BadLine{R"({"t": 1, "key": "space", "down": 1})", "a key needs \"down\": true or false"}),
    // Several lines share a message: the number keeps the names apart.
    [](const auto& info) { return testing::caseName(info.param.message) + "_" + std::to_string(info.index); });

TEST(InputTimeline, AMissingFileIsNamed) {
  std::string error;
  EXPECT_FALSE(InputTimeline::load("/nonexistent/run.jsonl", &error));
  EXPECT_EQ(error, "cannot read input timeline /nonexistent/run.jsonl");
}

TEST(InputTimeline, LoadsFromAFile) {
  const auto path = std::filesystem::temp_directory_path() / ("outrider-timeline-" + std::to_string(::getpid()));
  std::ofstream(path) << "{\"t\": 0.25, \"press\": \"Jump\"}\r\n";
  std::string error;
  const auto timeline = InputTimeline::load(path, &error);
  std::filesystem::remove(path);
  ASSERT_TRUE(timeline) << error;
  ASSERT_EQ(timeline->entries.size(), 1u);
  EXPECT_EQ(timeline->source, path.string());
}

}  // namespace
}  // namespace outrider
