/*
 * Checks clip playback from the bottom up: sampling one track, finding the events between two
 * times, then machines and clip players that use both during a frame. The first two tests call
 * sampleTrack and forEventsPassed directly and need no runtime. The others build objects in code,
 * give them a set parsed from JSON and step the runtime by hand, reading transforms and the calls
 * stored by a CallRecorder on the animated object. Expected values depend on the exact number of
 * frames stepped.
 */
#include <gmock/gmock.h>

#include "AnimationFixture.h"
#include "platform/animation/Pose.h"
#include "platform/core/SceneObject.h"
#include "platform/math/Math.h"

namespace outrider::testing {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;

// An eighth of a second is exact in binary, so four steps add up to exactly 0.5 and land on keys
// and events. Steps of 1/60 s would round and could reach a boundary one frame early or late.
constexpr float kStep = 0.125f;

TEST(TrackSampling, HoldsOutsideItsKeysInterpolatesBetweenAndStepsSwitches) {
  Track position{"", AnimatedProperty::position, {1, 3}, {glm::vec4(0, 0, 0, 0), glm::vec4(4, 2, 0, 0)}};
  struct Case {
    float seconds, x;
  };
  for (Case c : {Case{0, 0}, Case{1, 0}, Case{2, 2}, Case{2.5f, 3}, Case{3, 4}, Case{9, 4}})
    EXPECT_FLOAT_EQ(sampleTrack(position, c.seconds).x, c.x) << c.seconds << " s";

  // A switch has no halfway value: at 0.9 s it is still 1, and the new value counts from exactly
  // the key's time.
  Track active{"", AnimatedProperty::active, {0, 1}, {glm::vec4(1), glm::vec4(0)}};
  EXPECT_EQ(sampleTrack(active, 0.9f).x, 1.0f) << "a switch holds until its next key";
  EXPECT_EQ(sampleTrack(active, 1.0f).x, 0.0f);

  // As quaternions, 0 and 360 degrees are the same orientation, so interpolating between converted
  // keys would not turn at all. The angles have to be interpolated first and converted afterwards:
  // 0.25 s gives 90 degrees.
  Track turn{"", AnimatedProperty::rotation, {0, 1}, {glm::vec4(0), glm::vec4(0, 360, 0, 0)}};
  for (float at : {0.25f, 0.5f, 0.75f}) {
    glm::vec4 q = sampleTrack(turn, at);
    // The sampled vector stores the quaternion as x, y, z, w, while glm's constructor takes w
    // first.
    EXPECT_NEAR(angleBetween(glm::quat(q.w, q.x, q.y, q.z), euler(0, 360 * at, 0)), 0.0f, 1e-2)
        << "Euler keys 0 to 360 make a full turn";
  }
}

// Event times are in seconds, but from and to are normalised, with whole loops in the integer
// part: in this 2 s clip, 0.25 to 1 means 0.5 s to 2 s. An event exactly at `from` is left out
// unless `fresh` is set, and one exactly at `to` is included, so consecutive frames neither repeat
// nor lose one.
TEST(EventsPassed, EachEventOnceInOrderAcrossLoops) {
  Clip clip;
  clip.length = 2.0f;
  clip.loop = true;
  clip.events = {{0.0f, "Start", {}}, {1.0f, "Middle", {}}, {2.0f, "End", {}}};
  auto passed = [&](float from, float to, bool fresh) {
    std::vector<std::string> names;
    forEventsPassed(clip, from, to, fresh, [&](const ClipEvent& e) { names.push_back(e.operation); });
    return names;
  };
  EXPECT_THAT(passed(0.0f, 0.25f, true), ElementsAre("Start"));
  EXPECT_THAT(passed(0.0f, 0.25f, false), ElementsAre());
  // Reaching 1.0 completes the loop, so End at 2 s and Start of the next loop both fire, in that
  // order.
  EXPECT_THAT(passed(0.25f, 1.0f, false), ElementsAre("Middle", "End", "Start"));
  EXPECT_THAT(passed(1.0f, 1.5f, false), ElementsAre("Middle")) << "the end was counted in the frame before";
  // From 1.5 s to 5.5 s: End and Start at 2 s, Middle at 3 s, End and Start at 4 s, Middle at 5 s.
  // One long frame may cross several loops.
  EXPECT_THAT(passed(0.75f, 2.75f, false), ElementsAre("End", "Start", "Middle", "End", "Start", "Middle"));
  clip.loop = false;
  EXPECT_THAT(passed(0.25f, 5.0f, false), ElementsAre("Middle", "End")) << "no loops: once";
}

// A looping one-second wave that calls the object's recorder.
const char* kWave = R"({
  "clips": [{"name": "Wave", "loop": true, "length": 1,
    "events": [{"time": 0, "call": "Ping"}, {"time": 0.5, "call": "Note", "arg": 3},
               {"time": 1, "call": "Say", "arg": "end"}, {"time": 0.75, "call": "Missing"}]}],
  "layers": [{"states": [{"name": "Wave", "clip": "Wave"}]}]})";

// The recorder sits on the same object as the machine, since that is where clip events look for an
// operation.
TEST_F(AnimationFixture, ClipEventsCallOperationsOnTheAnimatedObjectAndAreLogged) {
  SceneObject& object = runtime().createObject("Waver");
  auto& recorder = object.addComponent<CallRecorder>();
  machineOn(object, kWave);
  ::testing::internal::CaptureStderr();
  // Sixteen steps make 2 s. Ping fires at 0, 1 and 2 s because the start of a loop coincides with
  // the end of the one before; with two Notes and two Says that makes seven calls. "Missing" is
  // not among the logged calls.
  frames(16, kStep);  // two loops
  std::string errors = ::testing::internal::GetCapturedStderr();
  EXPECT_THAT(recorder.calls, ElementsAre("Ping", "Note 3", "Say end", "Ping", "Note 3", "Say end", "Ping"));
  auto calls = runtime().events().recorded("call");
  ASSERT_EQ(calls.size(), 7u);
  EXPECT_EQ(calls[1]["object"], "Waver");
  EXPECT_EQ(calls[1]["component"], "CallRecorder");
  EXPECT_EQ(calls[1]["op"], "Note");
  EXPECT_EQ(calls[1]["arg"], 3);
  EXPECT_THAT(errors, HasSubstr("\"Missing\""));
  // The first and last occurrence being the same position means a single report, although the
  // event came up in both loops. The check above it rules out that both searches found nothing.
  EXPECT_EQ(errors.find("Missing"), errors.rfind("Missing")) << "an event nothing answers is reported once";
}

// The clip does not loop, so its time stays at the end where the event sits. Seven steps reach
// 0.875 s, the eighth reaches 1 s and fires it; the twenty held frames after that must not.
TEST_F(AnimationFixture, EventsOfAStateThatHoldsItsEndFireOnce) {
  SceneObject& object = runtime().createObject("Camera");
  auto& recorder = object.addComponent<CallRecorder>();
  auto& machine = machineOn(object, R"({
    "clips": [{"name": "CameraGameOver", "length": 1, "events": [{"time": 1, "call": "Ping"}]}],
    "layers": [{"states": [{"name": "Still"}, {"name": "CameraGameOver", "clip": "CameraGameOver"}]}]})");
  frames(4, kStep);
  EXPECT_TRUE(recorder.calls.empty());
  machine.play("CameraGameOver");
  frames(7, kStep);
  EXPECT_TRUE(recorder.calls.empty());
  frames(1, kStep);
  EXPECT_THAT(recorder.calls, ElementsAre("Ping"));
  frames(20, kStep);
  EXPECT_THAT(recorder.calls, ElementsAre("Ping"));
  machine.play("CameraGameOver");
  frames(8, kStep);
  EXPECT_THAT(recorder.calls, ElementsAre("Ping", "Ping")) << "playing it again fires it again";
}

TEST_F(AnimationFixture, EventCanChangeTheAnimationOfAnotherObjectWithinTheFrame) {
  // The post-level chain: the camera's clip ends and the character cries.
  SceneObject& character = runtime().createObject("Character");
  auto& crying = machineOn(character, R"({"clips": [], "layers": [{"states": [{"name": "Cute"}, {"name": "Cry"}]}]})");
  struct Relay : Component {
    Ref<AnimationStateMachine> target;
    void Finished() { target->crossFade("Cry", 0.2f); }
  };
  // Clip events find operations by name, so Finished has to be registered. The registration is
  // static so that it is made once and stays until the program ends.
  static const ComponentRegistration<Relay> relay("TestRelay", [](ComponentDefinition<Relay>& d) {
    d.operation("Finished", &Relay::Finished);
  });
  SceneObject& camera = runtime().createObject("Camera");
  camera.addComponent<Relay>().target = &crying;
  machineOn(camera, R"({"clips": [{"name": "Move", "length": 0.25, "events": [{"time": 0.25, "call": "Finished"}]}],
    "layers": [{"states": [{"name": "Move", "clip": "Move"}]}]})");
  // The second step brings Move to 0.25 s and fires Finished. The other machine must already be
  // fading when that same frame returns.
  frames(2, kStep);
  EXPECT_EQ(crying.nextStateName(), "Cry");
}

// ---------------------------------------------------------------- the clip player

class ClipPlayerTest : public AnimationFixture {
 protected:
  // Builds a popup whose children carry the names the tracks use, with Pop rising to scale 2 at
  // 0.5 s and back, and Spin turning 180 degrees per second. The raw pointers kept here belong to
  // the runtime and are valid until TearDown.
  ClipPlayer& player(bool playOnStart = true, const std::string& defaultClip = "") {
    SceneObject& root = runtime().createObject("Popup");
    text_ = &runtime().createObject("Text", &root);
    other_ = &runtime().createObject("Other", &root);
    recorder_ = &root.addComponent<CallRecorder>();
    auto& made = root.addComponent<ClipPlayer>();
    made.playOnStart = playOnStart;
    made.defaultClip = defaultClip;
    made.setAnimations(animationSet(R"({"clips": [
      {"name": "Pop", "events": [{"time": 0.5, "call": "Ping"}],
       "tracks": [{"object": "Text", "property": "scale", "keys": [[0, [1, 1, 1]], [0.5, [2, 2, 2]], [1, [1, 1, 1]]]}]},
      {"name": "Spin", "loop": true, "length": 1,
       "tracks": [{"object": "Other", "property": "rotation", "keys": [[0, [0, 0, 0]], [1, [0, 180, 0]]]}]}]})",
                                    "Popup"));
    if (playOnStart) made.play();  // made in code: the set came after its creation
    return made;
  }
  float textScale() const { return text_->transform().localScale().x; }

  SceneObject* text_ = nullptr;
  SceneObject* other_ = nullptr;
  CallRecorder* recorder_ = nullptr;
};

TEST_F(ClipPlayerTest, PlaysTheDefaultClipOnceAndStopsAtItsEnd) {
  auto& pop = player();
  EXPECT_TRUE(pop.isPlaying("Pop")) << "the file's first clip is the default";
  frames(4, kStep);
  EXPECT_NEAR(textScale(), 2.0f, 1e-5);
  EXPECT_THAT(recorder_->calls, ElementsAre("Ping"));
  // The eighth step reaches the clip's end at 1 s. The last pose is written before playback stops,
  // and the clip's name stays readable afterwards.
  frames(4, kStep);
  EXPECT_NEAR(textScale(), 1.0f, 1e-5);
  EXPECT_FALSE(pop.isPlaying());
  EXPECT_EQ(pop.currentClip(), "Pop");
  frames(8, kStep);
  EXPECT_THAT(recorder_->calls, ElementsAre("Ping"));
}

TEST_F(ClipPlayerTest, StopHoldsThePoseAndPlayStartsOverFromTheBeginning) {
  auto& pop = player();
  frames(2, kStep);
  pop.stop();
  frames(4, kStep);
  // Two steps make 0.25 s, halfway up to scale 2. The four frames after stop leave that pose
  // untouched instead of returning to rest.
  EXPECT_NEAR(textScale(), 1.5f, 1e-5);
  pop.play();
  EXPECT_FLOAT_EQ(pop.time(), 0.0f);
  frames(1, kStep);
  EXPECT_NEAR(textScale(), 1.25f, 1e-5);
}

TEST_F(ClipPlayerTest, PlaysOtherClipsByNameAndWritesOnlyWhatTheyAnimate) {
  auto& pop = player(false, "Spin");
  frames(2, kStep);
  EXPECT_FALSE(pop.isPlaying()) << "not started on creation";
  ASSERT_TRUE(pop.play("Pop"));
  frames(2, kStep);
  ASSERT_TRUE(pop.play("Spin"));
  // Ten steps are 1.25 s, so the looping Spin is 0.25 s into its second turn: a quarter of 180
  // degrees is 45.
  frames(10, kStep);
  EXPECT_TRUE(pop.isPlaying("Spin")) << "it loops";
  EXPECT_NEAR(other_->transform().localAngles().y, 45.0f, 1e-3);
  EXPECT_NEAR(textScale(), 1.5f, 1e-5) << "Spin leaves the text where Pop put it";
  // A name that is not in the set returns false and leaves the running clip alone.
  EXPECT_FALSE(pop.play("Nope"));
  EXPECT_TRUE(pop.isPlaying("Spin"));
  pop.Play("");  // by name from data: empty is the default clip
  EXPECT_TRUE(pop.isPlaying("Spin"));
}

}  // namespace
}  // namespace outrider::testing
