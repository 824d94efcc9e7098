// Data the loader must refuse or survive however it is shaped: sizes past the
// limits, deep nesting, lists replaced by overrides, folders where files belong.

#include <gmock/gmock.h>
#include <pthread.h>

#include "SceneFixture.h"
#include "platform/core/Limits.h"
#include "platform/core/SceneDataError.h"

namespace outrider::testing {
namespace {

using ::testing::HasSubstr;

// Gives the tests a way to load a scene that must fail and look at its message, and a way to build
// a scene around one field of a Recorder.
class LoadLimitsTest : public CoreSceneFixture {
 protected:
  // The message of the load that must fail.
  std::string refusal(const std::string& scene) {
    writeScene("Bad", scene);
    try {
      runtime().loadScene("Bad");
    } catch (const SceneDataError& error) {
      return error.what();
    }
    // FAIL() would not compile here, since it returns without a value from a function that returns
    // a string. Another type of exception is not caught above and fails the test through the
    // framework.
    ADD_FAILURE() << "the scene was accepted";
    return {};
  }
  // The value is pasted in as raw JSON, so a text must bring its own quotes, and broken JSON can
  // be passed on purpose. For example, field count with value 4 ends in "count": 4.
  static std::string recorderWith(const std::string& field, const std::string& value) {
    return R"({"objects": [{"name": "A", "components": [{"type": "Recorder", ")" + field + "\": " + value + "}]}]}";
  }
};

// Each resolved reference is written into its list slot after every object
// exists; an override that replaces the list must not leave writes into the old one.
TEST_F(LoadLimitsTest, AnOverrideReplacesAListOfReferencesWhole) {
  writeTemplate("Rig", R"({"name": "Rig", "children": [{"name": "A"}, {"name": "B"}],
    "components": [{"type": "Recorder", "watched": ["Rig/A", "Rig/B"]}]})");
  // Eight references replace the template's two, in swapped order: slot 0 is Rig/B where the
  // template has Rig/A. A write left over from the template's list would show up as a wrong name.
  writeScene("Longer", R"({"objects": [{"template": "Rig", "override": {"Recorder": {"watched":
    ["Rig/B", "Rig/A", "Rig/B", "Rig/A", "Rig/B", "Rig/A", "Rig/B", "Rig/A"]}}}]})");
  runtime().loadScene("Longer");
  const auto& longer = component<Recorder>("Rig").watched;
  ASSERT_EQ(longer.size(), 8u);
  for (size_t i = 0; i < longer.size(); ++i) EXPECT_EQ(longer[i]->name(), i % 2 ? "A" : "B") << i;

  // The opposite case: one null replaces two references. A leftover write would fill slot 0 or
  // land behind the end of the list.
  writeScene("Shorter", R"({"objects": [{"template": "Rig", "override": {"Recorder": {"watched": [null]}}}]})");
  runtime().loadScene("Shorter");
  const auto& shorter = component<Recorder>("Rig").watched;
  ASSERT_EQ(shorter.size(), 1u);
  EXPECT_FALSE(shorter[0]);
}

TEST_F(LoadLimitsTest, ChoicesTakeTheirListedNumbersAndNames) {
  // The number 2 and the name "fast" must lead to the same choice.
  writeScene("Paces", R"({"objects": [{"name": "N", "components": [{"type": "Recorder", "pace": 2}]},
    {"name": "T", "components": [{"type": "Recorder", "pace": "fast"}]}]})");
  runtime().loadScene("Paces");
  EXPECT_EQ(component<Recorder>("N").pace, Pace::fast);
  EXPECT_EQ(component<Recorder>("T").pace, Pace::fast);
}

// Builds one chain of objects, depth levels deep. The first loop opens depth - 1 children and the
// second closes them, while the outermost object is closed in the return line. A depth of 1 gives
// a single object without children.
std::string nestedChildren(int depth) {
  std::string text = R"({"name": "Deep")";
  for (int i = 1; i < depth; ++i) text += R"(, "children": [{"name": "Deep")";
  for (int i = 1; i < depth; ++i) text += "}]";
  return R"({"objects": [)" + text + "}]}";
}

TEST_F(LoadLimitsTest, ObjectsNestDownToTheLimitAndNoFurther) {
  writeScene("AtLimit", nestedChildren(limits::kObjectDepth));
  runtime().loadScene("AtLimit");
  // The message spells out 32, so a change of kObjectDepth needs a change here too. The same goes
  // for the numbers in the table of the next test.
  EXPECT_THAT(refusal(nestedChildren(limits::kObjectDepth + 1)), HasSubstr("nested deeper than 32 objects"));
}

TEST_F(LoadLimitsTest, SizesPastTheLimitsAreRefusedWithTheirField) {
  // The list starts with one element before the loop adds kListLength more, so it is exactly one
  // over the limit. The objects below are counted the same way.
  std::string longList = "[null";
  for (size_t i = 0; i < limits::kListLength; ++i) longList += ", null";
  std::string manyObjects = R"({"objects": [{})";
  for (int i = 0; i < limits::kObjectsPerLoad; ++i) manyObjects += ", {}";
  struct Case {
    const char* what;
    std::string scene;
    const char* expected;
  };
  // The deep value is a million opening brackets that are never closed. The nesting must be
  // reported before the missing ends are, so the expected text is about levels and not about
  // malformed JSON.
  const std::vector<Case> cases = {
      {"a deep value in a reference field", recorderWith("target", std::string(1000000, '[')),
       "Bad.json: nested deeper than 128 levels"},
      {"a long list", recorderWith("watched", longList + "]"),
       "field 'Recorder.watched': more than 10000 elements"},
      {"a long text", recorderWith("label", '"' + std::string(5000, 'x') + '"'),
       "field 'Recorder.label': a text longer than 4096 characters"},
      {"too many objects", manyObjects + "]}", "more than 50000 objects in one load"},
  };
  for (const auto& c : cases) EXPECT_THAT(refusal(c.scene), HasSubstr(c.expected)) << c.what;
}

TEST_F(LoadLimitsTest, AFolderWhereAFileBelongsIsNamed) {
  // The folder carries the full file name, so a check for mere existence would pass.
  std::filesystem::create_directories(root_ / "scenes" / "Folder.json");
  // The inner catch checks the message and throws again, so that EXPECT_THROW still sees the
  // exception. refusal() cannot be used here, as it writes and loads a scene file of its own.
  EXPECT_THROW(
      {
        try {
          runtime().loadScene("Folder");
        } catch (const SceneDataError& error) {
          EXPECT_THAT(error.what(), HasSubstr("Folder.json: scene \"Folder\" is not a file"));
          throw;
        }
      },
      SceneDataError);
  std::filesystem::create_directories(root_ / "templates" / "Shelf.json");
  EXPECT_THAT(refusal(R"({"objects": [{"template": "Shelf"}]})"), HasSubstr("template \"Shelf\" is not a file"));
}

// Objects parented during play are not held to the data's depth limit. Named on
// a small stack, where a path built by recursion would overflow.
TEST_F(LoadLimitsTest, APathIsNamedAtAnyDepth) {
  constexpr int kDepth = 30000;
  SceneObject* at = nullptr;
  // Each new object becomes the parent of the next, so at ends on the deepest one.
  for (int i = 0; i < kDepth; ++i) at = &runtime().createObject("n", at);
  struct Job {
    SceneObject* object;
    size_t length = 0;
  } job{at};
  pthread_attr_t attributes;
  pthread_attr_init(&attributes);
  // 256 KiB shared by 30000 levels is less than 9 bytes a level, too little for a call frame each.
  pthread_attr_setstacksize(&attributes, 256 * 1024);
  pthread_t thread;
  ASSERT_EQ(pthread_create(
                &thread, &attributes,
                [](void* data) -> void* {
                  auto* j = static_cast<Job*>(data);
                  j->length = j->object->path().size();
                  return nullptr;
                },
                &job),
            0);
  // The thread writes into job, which lives on this stack, so it must have ended before the length
  // is read.
  pthread_join(thread, nullptr);
  pthread_attr_destroy(&attributes);
  // 30000 names of one character and 29999 separators make 59999.
  EXPECT_EQ(job.length, kDepth * 2u - 1);
}

}  // namespace
}  // namespace outrider::testing
