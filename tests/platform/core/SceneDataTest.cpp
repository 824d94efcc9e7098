/*
 * Checks how scene and template JSON becomes objects and components, how the result reads back as
 * a state dump, and how faulty data is refused. The good cases load a scene and inspect fields and
 * references. The bad ones come from a table whose rows each go through the same load, which must
 * throw a SceneDataError with a one-line message containing the expected part. A row may bring a
 * template, and it is always saved under the name "Loop".
 */
#include <gmock/gmock.h>

#include "SceneFixture.h"
#include "support/CaseNames.h"
#include "platform/core/SceneDataError.h"
#include "platform/core/StateDump.h"

namespace outrider::testing {
namespace {

using ::testing::HasSubstr;

class SceneDataTest : public CoreSceneFixture {};

TEST_F(SceneDataTest, FieldsAndReferencesAreFilledFromData) {
  // The target path starts with the template's own name, Marker. It must still resolve after the
  // scene renames the copy to M1.
  writeTemplate("Marker", R"({"name": "Marker", "tag": "Pickup", "children": [{"name": "Glow"}],
    "components": [{"type": "Recorder", "label": "m", "target": "Marker/Glow"}]})");
  writeScene("Filled", R"({"objects": [
    {"name": "A", "position": [1, 2, 3], "rotation": [0, 90, 0], "layer": 8,
     "components": [{"type": "Recorder", "label": "a", "count": 4, "speed": 2.5, "target": "B/Inner"}]},
    {"name": "B", "children": [{"name": "Inner", "position": [0, 1, 0]}]},
    {"template": "Marker", "name": "M1", "position": [5, 0, 0],
     "override": {"Recorder": {"count": 9}}}]})");
  runtime().loadScene("Filled");
  auto* a = runtime().findByName("A")->find<Recorder>();
  EXPECT_EQ(a->label, "a");
  EXPECT_EQ(a->count, 4);
  EXPECT_FLOAT_EQ(a->speed, 2.5f);
  ASSERT_TRUE(a->target);
  // B stands after A in the file, so this reference can be resolved only once the later objects
  // exist.
  EXPECT_EQ(a->target->path(), "B/Inner");
  EXPECT_EQ(a->object().layer(), 8);
  // The 90 degree turn about y brings forward onto the x axis.
  EXPECT_NEAR(a->transform().forward().x, 1.0f, 1e-5);

  SceneObject* marker = runtime().findByName("M1");
  ASSERT_NE(marker, nullptr);
  EXPECT_EQ(marker->tag(), "Pickup");
  auto* m = marker->find<Recorder>();
  // The override in the scene wins for this field, while the target still comes from the template.
  EXPECT_EQ(m->count, 9);
  ASSERT_TRUE(m->target);
  EXPECT_EQ(m->target.get(), marker->findChild("Glow")) << "template references point inside the copy";
}

TEST_F(SceneDataTest, DumpListsEveryObjectWithEveryRegisteredField) {
  writeScene("Dumped", R"({"objects": [{"name": "A", "children": [{"name": "Kid"}],
    "components": [{"type": "Recorder", "target": "A/Kid"}]}]})");
  runtime().loadScene("Dumped");
  auto dump = dumpState(runtime());
  EXPECT_EQ(dump["scene"], "Dumped");
  // The dump is a flat list: the child is an entry of its own, after its parent, and is told apart
  // by its path.
  ASSERT_EQ(dump["objects"].size(), 2u);
  const auto& a = dump["objects"][0];
  EXPECT_EQ(a["path"], "A");
  EXPECT_EQ(dump["objects"][1]["path"], "A/Kid");
  const auto& recorder = a["components"][0];
  EXPECT_EQ(recorder["type"], "Recorder");
  EXPECT_EQ(recorder["enabled"], true);
  // The scene sets only target, so the other names show that fields left at their defaults are
  // dumped as well.
  for (const char* field : {"label", "count", "speed", "target", "spawnOnCreate"})
    EXPECT_TRUE(recorder.contains(field)) << field;
  // A reference is dumped as the path of its object, in the same form as the scene file gives it.
  EXPECT_EQ(recorder["target"], "A/Kid");
  EXPECT_FLOAT_EQ(recorder["speed"].get<float>(), 1.5f) << "defaults are the member initialisers";
}

// One faulty scene and the message part it must produce. templ is null for rows that need no
// template.
struct BadData {
  const char* what;
  const char* scene;      // the scene file's text
  const char* templ;      // optional template "Loop"
  const char* expected;   // part of the message
};
// Lets the framework print a row by its description. It is found through the type's namespace, so
// it has to stay beside BadData.
void PrintTo(const BadData& bad, std::ostream* out) { *out << bad.what; }

class BadSceneData : public CoreSceneFixture, public ::testing::WithParamInterface<BadData> {};

TEST_P(BadSceneData, IsRefusedWithOneMessageNamingWhere) {
  const BadData& bad = GetParam();
  writeScene("Bad", bad.scene);
  if (bad.templ) writeTemplate("Loop", bad.templ);
  try {
    runtime().loadScene("Bad");
    FAIL() << bad.what << " was accepted";
  } catch (const SceneDataError& error) {
    // Matches a part and not the whole, so a row can name just the place and reason it is about.
    EXPECT_THAT(error.what(), HasSubstr(bad.expected)) << bad.what;
    EXPECT_EQ(std::string(error.what()).find('\n'), std::string::npos) << "one line";
  }
}

// The number rows fail at different stages. 1e400 does not fit a double, so the file already
// counts as malformed. 1e300 parses but is past the float maximum of about 3.4e38, and 3000000000
// is past the int maximum of 2147483647, so these two are refused with their field. The last
// argument makes the test name from what, and since test names must be unique, two rows must not
// share a description.
INSTANTIATE_TEST_SUITE_P(
    Table, BadSceneData,
    ::testing::Values(
        BadData{"malformed JSON", R"({"objects": [)", nullptr, "Bad.json: malformed JSON"},
        BadData{"unknown component", R"({"objects": [{"name": "A", "components": [{"type": "Nope"}]}]})", nullptr,
                "object 'A': field 'components': unknown component type 'Nope'"},
        BadData{"unknown field", R"({"objects": [{"name": "A", "components": [{"type": "Recorder", "sped": 1}]}]})",
                nullptr, "object 'A': field 'Recorder.sped': unknown field"},
        BadData{"unknown object key", R"({"objects": [{"name": "A", "colour": 1}]})", nullptr,
                "object 'A': field 'colour': unknown field"},
        BadData{"wrong field type",
                R"({"objects": [{"name": "A", "components": [{"type": "Recorder", "count": "many"}]}]})", nullptr,
                "field 'Recorder.count': expected a whole number"},
        BadData{"missing object",
                R"({"objects": [{"name": "A", "components": [{"type": "Recorder", "target": "Ghost"}]}]})", nullptr,
                "field 'Recorder.target': no object 'Ghost'"},
        BadData{"missing template", R"({"objects": [{"template": "Absent"}]})", nullptr, "template \"Absent\" not found"},
        BadData{"template including itself", R"({"objects": [{"template": "Loop"}]})",
                R"({"name": "L", "children": [{"template": "Loop"}]})", "template \"Loop\" includes itself"},
        BadData{"template name reaching out", R"({"objects": [{"template": "../scenes/Bad"}]})", nullptr,
                "is not a plain name"},
        BadData{"no objects array", R"({"things": []})", nullptr, "\"objects\" array"},
        BadData{"number too large for JSON",
                R"({"objects": [{"name": "A", "components": [{"type": "Recorder", "speed": 1e400}]}]})", nullptr,
                "Bad.json: malformed JSON"},
        BadData{"number too large for a float",
                R"({"objects": [{"name": "A", "components": [{"type": "Recorder", "speed": 1e300}]}]})", nullptr,
                "field 'Recorder.speed': number out of range"},
        BadData{"whole number too large",
                R"({"objects": [{"name": "A", "components": [{"type": "Recorder", "count": 3000000000}]}]})", nullptr,
                "field 'Recorder.count': whole number out of range"},
        BadData{"reference to a missing component",
                R"({"objects": [{"name": "A", "components": [{"type": "Recorder", "partner": "B"}]}, {"name": "B"}]})",
                nullptr, "field 'Recorder.partner': object 'B' has no component of the needed type"}),
    [](const auto& info) { return caseName(info.param.what); });

TEST_F(SceneDataTest, SceneNamesMustBePlain) {
  // These are refused for their form: separators, an empty name, a space and a dot.
  for (const char* name : {"../etc/passwd", "a/b", "", "Level 1", "x.json"}) {
    EXPECT_THROW(runtime().loadScene(name), SceneDataError) << name;
  }
  // This name is plain, so here it is the absent file that is refused, with the same type of
  // error.
  EXPECT_THROW(runtime().loadScene("Missing"), SceneDataError);
}

}  // namespace
}  // namespace outrider::testing
