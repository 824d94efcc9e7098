// settings.json: good entries pass, each bad or unknown one is reported on one
// line and left out, so its reader keeps the built-in default.

#include <gmock/gmock.h>

#include <sstream>

#include "SceneFixture.h"
#include "support/CaseNames.h"
#include "platform/core/SceneDataError.h"
#include "platform/core/SettingsCheck.h"

namespace outrider::testing {
namespace {

using Json = nlohmann::json;
using ::testing::HasSubstr;

TEST(SettingsCheck, TheShippedSettingsPassUnchanged) {
  // The path starts from the source folder, so the test does not depend on the working directory.
  // A missing file gives an empty stream, which parse rejects with an exception, so the test
  // cannot pass on nothing.
  Json shipped = Json::parse(std::ifstream(std::string(OUTRIDER_SOURCE_DIR) + "/assets/settings.json"));
  std::ostringstream complaints;
  EXPECT_EQ(checkSettings(shipped, "settings.json", complaints), shipped);
  EXPECT_EQ(complaints.str(), "");
}

struct BadSetting {
  const char* what;
  const char* settings;
  // Matched as a part of the message right after "settings.json: ", so a row pins the place and
  // the start of the problem, not the whole wording.
  const char* expected;  // the line's place and problem
};
void PrintTo(const BadSetting& bad, std::ostream* out) { *out << bad.what; }

class BadSettings : public ::testing::TestWithParam<BadSetting> {};

TEST_P(BadSettings, AreLeftOutWithOneLineAndTheRestKept) {
  Json settings = Json::parse(GetParam().settings);
  // Indexing creates "ads" when the row has none and adds to it when it does. In the loadSeconds
  // row the good value thus shares a section with the bad one, which shows that a section is not
  // dropped whole.
  settings["ads"]["failToLoad"] = true;  // a good neighbour that must survive
  std::ostringstream complaints;
  Json kept = checkSettings(settings, "settings.json", complaints);
  const std::string lines = complaints.str();
  EXPECT_THAT(lines, HasSubstr(std::string("settings.json: ") + GetParam().expected));
  // Exactly one newline means one complaint for the bad entry and none for the good neighbour.
  EXPECT_EQ(std::count(lines.begin(), lines.end(), '\n'), 1) << lines;
  EXPECT_EQ(kept["ads"]["failToLoad"], true);
  // Matters for the gravity row: -1e39 is a valid double, so it parses, but it is beyond a float's
  // largest value of about 3.4e38. A copy left in the result would be dumped as -1e+39 and found
  // here.
  EXPECT_EQ(kept.dump().find("1e+39"), std::string::npos);
}

INSTANTIATE_TEST_SUITE_P(
    Table, BadSettings,
    ::testing::Values(BadSetting{"huge gravity", R"({"physics": {"gravity": [0, -1e39, 0]}})", "physics.gravity: must be"},
                      BadSetting{"negative ad load time", R"({"ads": {"loadSeconds": -2}})", "ads.loadSeconds: must be"},
                      BadSetting{"numeric start scene", R"({"startScene": 5})", "startScene: must be a scene name"},
                      BadSetting{"start scene reaching out", R"({"startScene": "../x"})", "startScene: must be"},
                      BadSetting{"unknown top-level key", R"({"gravity": 1})", "gravity: unknown setting"},
                      BadSetting{"unknown key in a section", R"({"ads": {"adUnit": "x"}})", "ads.adUnit: unknown setting"},
                      BadSetting{"a layer out of range", R"({"physics": {"ignoredLayerPairs": [[1, 40]]}})",
                                 "physics.ignoredLayerPairs: must be"}),
    [](const auto& info) { return caseName(info.param.what); });

class SettingsFileTest : public SceneFixture {};

TEST_F(SettingsFileTest, AFolderWhereTheFileBelongsIsBadData) {
  std::filesystem::create_directories(root_ / "settings.json");
  try {
    runtime().assets().settings();
    // Reached only when nothing is thrown. An exception of another type passes the catch below and
    // fails the test as well.
    FAIL() << "a folder was read as settings";
  } catch (const SceneDataError& error) {
    EXPECT_THAT(error.what(), HasSubstr("settings.json: settings is not a file"));
  }
}

TEST_F(SettingsFileTest, ABadValueFallsBackAndTheGameReadsTheRest) {
  write(root_ / "settings.json", R"({"startScene": 3, "ads": {"loadSeconds": 2}})");
  ::testing::internal::CaptureStderr();
  // The capture has to begin before this call, since the complaint is printed while the settings
  // are read.
  const Json& settings = runtime().assets().settings();
  std::string messages = ::testing::internal::GetCapturedStderr();
  // The bad key is absent, not replaced by a default, so code that reads settings must supply its
  // own.
  EXPECT_FALSE(settings.contains("startScene"));
  // The reference is const, and looking up a missing key with [] on a const Json is undefined, so
  // this line relies on the entry having been kept.
  EXPECT_EQ(settings["ads"]["loadSeconds"], 2);
  EXPECT_THAT(messages, HasSubstr("startScene: must be a scene name (letters, digits, '_'); using the default"));
}

}  // namespace
}  // namespace outrider::testing
