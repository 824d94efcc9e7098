/*
 * Checks how animation JSON turns into clips, states, parameters and IK chains, and how a fault in
 * it is reported. The tests either parse JSON held in memory through the fixture's animationSet,
 * or write files into the temporary assets folder for the library or a scene load to read. The
 * refusals share one parameterised test, fed by a table of bad JSON and the message part expected
 * for it. Files have to be written before the get or loadScene call that needs them. The last two
 * tests follow the whole path: from scene file to moving object, and from broken animation file to
 * scene error.
 */
#include <gmock/gmock.h>

#include "AnimationFixture.h"
#include "support/CaseNames.h"
#include "platform/core/SceneDataError.h"
#include "platform/core/SceneObject.h"
#include "platform/core/StateDump.h"

namespace outrider::testing {
namespace {

using ::testing::HasSubstr;

class AnimationDataTest : public AnimationFixture {};

// Walk's events are listed latest first and the default state is the second one, so a reader that
// kept the file's event order or took state 0 would fail here. Both ways of writing an IK chain
// appear: a bare path for leftFoot, and an object with "end" and "bend" for rightHand.
TEST_F(AnimationDataTest, FileIsReadIntoClipsStatesAndChains) {
  auto set = animationSet(R"({
    "parameters": [{"name": "speed", "type": "float", "initial": 2}, {"name": "Go", "type": "trigger"}],
    "clips": [
      {"name": "Pose", "tracks": [{"property": "scale", "keys": [[0, [1, 1, 1]]]}]},
      {"name": "Walk", "loop": true, "tracks": [{"object": "Leg", "property": "rotation", "keys": [[0, [0, 0, 0]], [1.5, [30, 0, 0]]]}],
       "events": [{"time": 1.25, "call": "Step"}, {"time": 0.5, "call": "Step", "arg": 2}]}],
    "layers": [{"defaultState": "Walk", "states": [
      {"name": "Still", "clip": "Pose", "tag": "Rest"},
      {"name": "Walk", "clip": "Walk", "speed": 1.5, "transitions": [{"to": "Still", "when": [{"parameter": "Go"}], "duration": 0.1}]}]}],
    "ik": {"leftFoot": "Hips/Thigh/Shin/Foot", "rightHand": {"end": "Arm/Forearm/Hand", "bend": [1, 0, 0]}}})");
  // The fatal assertion ends the test on a wrong size, because the indexing below would otherwise
  // run past the end of the vector.
  ASSERT_EQ(set->clips().size(), 2u);
  // Pose has a single key at time 0 and gives no length, so taking the last key alone would yield
  // 0.
  EXPECT_FLOAT_EQ(set->clips()[0].length, 1.0f) << "a still pose lasts a second";
  const Clip& walk = set->clips()[1];
  // Walk's last key is at 1.5 and its last event at 1.25; the later of the two gives the length.
  EXPECT_FLOAT_EQ(walk.length, 1.5f) << "a clip lasts until its last key or event";
  ASSERT_EQ(walk.events.size(), 2u);
  EXPECT_FLOAT_EQ(walk.events[0].time, 0.5f) << "events in time order";
  // std::get throws when the variant holds another type, so this also checks that the JSON number
  // 2 was kept as an int.
  EXPECT_EQ(std::get<int>(walk.events[0].argument), 2);
  const LayerDefinition& layer = set->layers()[0];
  // Names become indices into the layer's states when the set is read: "Walk" is entry 1, and the
  // transition's "Still" is entry 0.
  EXPECT_EQ(layer.defaultState, 1);
  EXPECT_EQ(layer.states[1].transitions[0].to, 0);
  EXPECT_FLOAT_EQ(set->parameters()[0].initial, 2.0f);
  EXPECT_EQ(set->ikChain(IkGoal::leftFoot).end, "Hips/Thigh/Shin/Foot");
  EXPECT_FLOAT_EQ(set->ikChain(IkGoal::rightHand).bend.x, 1.0f);
  // A goal the JSON leaves out still has a chain to ask for, with an empty end path.
  EXPECT_TRUE(set->ikChain(IkGoal::leftHand).end.empty());
}

// One row of the refusal table. `what` serves as failure label and as the source of the test's
// name, so two rows must not share it.
struct BadAnimation {
  const char* what;
  const char* json;
  const char* expected;  // part of the message
};
// gtest finds this by argument-dependent lookup, so it must stay in BadAnimation's namespace.
// Without it a failing case would print the struct's raw bytes instead of its description.
void PrintTo(const BadAnimation& bad, std::ostream* out) { *out << bad.what; }

// WithParamInterface is added beside the fixture because TestWithParam would bring in a second
// ::testing::Test base.
class BadAnimationData : public AnimationFixture, public ::testing::WithParamInterface<BadAnimation> {};

// The JSON goes through a real file instead of animationSet, since the message has to name the
// file as well as the place inside it.
TEST_P(BadAnimationData, IsRefusedWithOneLineNamingThePlace) {
  const BadAnimation& bad = GetParam();
  writeAnimation("Bad", bad.json);
  try {
    // Reading and checking happen inside get, so this is the call that must throw. An exception of
    // another type passes the handler below and fails the case as uncaught.
    runtime().service<AnimationSystem>().library().get("Bad");
    FAIL() << bad.what << " was accepted";
  } catch (const SceneDataError& error) {
    std::string message = error.what();
    EXPECT_THAT(message, HasSubstr("Bad.json")) << bad.what;
    EXPECT_THAT(message, HasSubstr(bad.expected)) << bad.what;
    EXPECT_EQ(message.find('\n'), std::string::npos) << "one line";
  }
}

// The expected text is matched as a substring, so a row may give the full place, such as
// clips[0].tracks[0].keys[1], or just the reason. In the 1e400 row "clips" is also an object
// instead of an array, yet "malformed JSON" is expected: the number exceeds a double and stops the
// parser before the structure is looked at.
INSTANTIATE_TEST_SUITE_P(
    Cases, BadAnimationData,
    ::testing::Values(
        BadAnimation{"malformed JSON", "{", "malformed JSON"},
        BadAnimation{"number too large for JSON", R"({"clips": {"a": {"length": 1e400}}})", "malformed JSON"},
        BadAnimation{"unknown top-level field", R"({"layer": []})", "unknown field \"layer\""},
        BadAnimation{"parameter type", R"({"parameters": [{"name": "x", "type": "int"}]})",
                     "parameters[0]: type: \"int\" is not float, bool or trigger"},
        BadAnimation{"two parameters of one name",
                     R"({"parameters": [{"name": "x", "type": "bool"}, {"name": "x", "type": "float"}]})",
                     "a second parameter named \"x\""},
        BadAnimation{"decreasing key times",
                     R"({"clips": [{"name": "C", "tracks": [{"property": "position", "keys": [[1, [0,0,0]], [0.5, [0,0,0]]]}]}]})",
                     "clips[0].tracks[0].keys[1]: key times must not decrease"},
        BadAnimation{"rotation key of two numbers",
                     R"({"clips": [{"name": "C", "tracks": [{"property": "rotation", "keys": [[0, [0, 0]]]}]}]})",
                     "expected an array of 3 numbers"},
        BadAnimation{"unknown property",
                     R"({"clips": [{"name": "C", "tracks": [{"property": "colour", "keys": [[0, 1]]}]}]})",
                     "\"colour\" is not position, rotation, scale or active"},
        BadAnimation{"event after the end", R"({"clips": [{"name": "C", "length": 1, "events": [{"time": 2, "call": "X"}]}]})",
                     "a key or event comes after the end"},
        BadAnimation{"layer without states", R"({"layers": [{"states": []}]})", "a layer needs at least one state"},
        BadAnimation{"two states of one name", R"({"layers": [{"states": [{"name": "A"}, {"name": "A"}]}]})",
                     "layers[0].states[1]: a second state named \"A\""},
        BadAnimation{"state plays a missing clip", R"({"layers": [{"states": [{"name": "A", "clip": "Run"}]}]})",
                     "layers[0].states[0]: no clip named \"Run\""},
        BadAnimation{"transition to a missing state",
                     R"({"layers": [{"states": [{"name": "A", "transitions": [{"to": "B", "exitTime": 1}]}]}]})",
                     "transitions[0]: no state named \"B\""},
        BadAnimation{"transition that would fire every frame",
                     R"({"layers": [{"states": [{"name": "A", "transitions": [{"to": "A"}]}]}]})",
                     "needs a \"when\" condition or an \"exitTime\""},
        BadAnimation{"condition on a missing parameter",
                     R"({"layers": [{"states": [{"name": "A", "transitions": [{"to": "A", "when": [{"parameter": "go"}]}]}]}]})",
                     "when[0]: no parameter named \"go\""},
        BadAnimation{"float tested for equality",
                     R"({"parameters": [{"name": "s", "type": "float"}],
                         "layers": [{"states": [{"name": "A", "transitions": [{"to": "A", "when": [{"parameter": "s", "equals": 1}]}]}]}]})",
                     "tested with \"greater\" or \"less\""},
        BadAnimation{"trigger given a test",
                     R"({"parameters": [{"name": "t", "type": "trigger"}],
                         "layers": [{"states": [{"name": "A", "transitions": [{"to": "A", "when": [{"parameter": "t", "equals": true}]}]}]}]})",
                     "a trigger has no test"},
        BadAnimation{"missing default state", R"({"layers": [{"defaultState": "Z", "states": [{"name": "A"}]}]})",
                     "no state named \"Z\""},
        BadAnimation{"blend on a bool",
                     R"({"parameters": [{"name": "b", "type": "bool"}], "clips": [{"name": "C"}],
                         "layers": [{"states": [{"name": "A", "blend": {"parameter": "b", "points": [[0, "C"], [1, "C"]]}}]}]})",
                     "a blend follows a float parameter"},
        BadAnimation{"IK chain too short", R"({"ik": {"leftHand": "Arm/Hand"}})",
                     "ik.leftHand: the end joint's path needs at least three names"},
        BadAnimation{"unknown IK goal", R"({"ik": {"head": "A/B/C"}})", "unknown field \"head\""}),
    [](const auto& info) { return caseName(info.param.what); });

// Rider's only state has no clip, which is accepted: a state may simply animate nothing.
TEST_F(AnimationDataTest, LibraryReadsEachFileOnceAndRefusesNamesOutsideItsFolder) {
  writeAnimation("Rider", R"({"layers": [{"states": [{"name": "Ride"}]}]})");
  auto& library = runtime().service<AnimationSystem>().library();
  EXPECT_EQ(library.get("Rider"), library.get("Rider"));
  // The name would lead from animations/ up into the folder above it. The next name is well formed
  // but has no file; both are refused with the same exception type.
  EXPECT_THROW(library.get("../Rider"), SceneDataError);
  EXPECT_THROW(library.get("Nobody"), SceneDataError);
}

// One animation file serves two component types here. The state machine starts in Idle, which has
// no clip, and the ClipPlayer has playOnStart off, so neither label moves before the Play calls.
TEST_F(AnimationDataTest, SceneNamesItsAnimationFilesAndTheyPlay) {
  writeAnimation("Counter", R"({
    "clips": [{"name": "TextScaleUpDown", "tracks": [{"object": "Label", "property": "scale",
               "keys": [[0, [1, 1, 1]], [0.5, [1.5, 1.5, 1.5]], [1, [1, 1, 1]]]}]}],
    "layers": [{"states": [{"name": "Idle"}, {"name": "TextScaleUpDown", "clip": "TextScaleUpDown"}]}]})");
  writeScene("Hud", R"({"objects": [
    {"name": "EnemiesText", "children": [{"name": "Label"}],
     "components": [{"type": "AnimationStateMachine", "animations": "Counter", "playbackSpeed": 2}]},
    {"name": "Popup", "children": [{"name": "Label"}],
     "components": [{"type": "ClipPlayer", "animations": "Counter", "playOnStart": false}]}]})");
  // Both files must exist by now, because loading the scene also reads the animation sets that its
  // components name.
  runtime().loadScene("Hud");
  auto* counter = runtime().findByName("EnemiesText")->find<AnimationStateMachine>();
  ASSERT_NE(counter, nullptr);
  EXPECT_EQ(counter->getPlaybackSpeed(), 2.0f);
  auto* popup = runtime().findByName("Popup")->find<ClipPlayer>();
  EXPECT_FALSE(popup->isPlaying());

  // Scene data reaches both by operation name, as a button or a clip event would.
  EXPECT_TRUE(runtime().callOperation(*counter, "Play", std::string("TextScaleUpDown")));
  // The empty string asks for the default clip, here the file's first and only one.
  EXPECT_TRUE(runtime().callOperation(*popup, "Play", std::string()));
  // The keys rise from 1 to 1.5 over 0.5 s. In a frame of 0.125 s the counter advances 0.25 s at
  // speed 2 and reaches 1.25, while the popup advances 0.125 s and reaches 1.125.
  frames(1, 0.125f);
  EXPECT_NEAR(runtime().findByPath("EnemiesText/Label")->transform().localScale().x, 1.25f, 1e-5) << "at double speed";
  EXPECT_NEAR(runtime().findByPath("Popup/Label")->transform().localScale().x, 1.125f, 1e-5);

  // Objects are dumped in scene order, so index 0 is EnemiesText with the machine as its first
  // component. The set appears under its name, not its contents.
  auto dump = dumpState(runtime());
  const auto& fields = dump["objects"][0]["components"][0];
  EXPECT_EQ(fields["animations"], "Counter");
  EXPECT_EQ(fields["playbackSpeed"], 2.0f);
}

// The fault lies in the animation file but surfaces while the scene loads, so the message must
// lead from scene file to object to field to the place in the animation file.
TEST_F(AnimationDataTest, BadAnimationFileStopsTheSceneLoadNamingBothFiles) {
  writeAnimation("Broken", R"({"layers": [{"states": [{"name": "A", "clip": "Missing"}]}]})");
  writeScene("Level", R"({"objects": [{"name": "Enemy",
    "components": [{"type": "AnimationStateMachine", "animations": "Broken"}]}]})");
  try {
    runtime().loadScene("Level");
    FAIL() << "loaded";
  } catch (const SceneDataError& error) {
    std::string message = error.what();
    EXPECT_THAT(message, HasSubstr("Level.json"));
    EXPECT_THAT(message, HasSubstr("object 'Enemy'"));
    EXPECT_THAT(message, HasSubstr("animations'"));
    EXPECT_THAT(message, HasSubstr("Broken.json: layers[0].states[0]: no clip named \"Missing\""));
  }
}

}  // namespace
}  // namespace outrider::testing
