/*
 * Checks the state machine's rules by stepping frames and asking for state names, normalised times
 * and the resulting pose. Parameters and triggers set between frames are acted on in the next
 * frame, whereas play and crossFade change the state at once. In a frame, time advances first and
 * transitions are tested after that, so a state entered by a transition begins at its start or
 * offset and moves on in the following frame. Most tests share one enemy rig, and those about
 * special data pass their own JSON. A frame of zero seconds writes the pose without moving time.
 */
#include <gmock/gmock.h>

#include "AnimationFixture.h"
#include "platform/core/SceneObject.h"

namespace outrider::testing {
namespace {

// Frames of 1/8 s keep every time in these tests exact.
constexpr float kStateStep = 0.125f;

// An enemy-like rig: "Part" moves with the states, "Flag" is switched off
// while striking.
const char* kEnemy = R"({
  "parameters": [
    {"name": "speed", "type": "float"},
    {"name": "grounded", "type": "bool", "initial": true},
    {"name": "Strike", "type": "trigger"},
    {"name": "Defeated", "type": "trigger"}
  ],
  "clips": [
    {"name": "Idle", "loop": true, "length": 2,
     "tracks": [{"object": "Part", "property": "position", "keys": [[0, [0, 0, 0]]]}]},
    {"name": "Run", "loop": true,
     "tracks": [{"object": "Part", "property": "position", "keys": [[0, [0, 0, 0]], [1, [8, 0, 0]]]}]},
    {"name": "Strike",
     "tracks": [{"object": "Part", "property": "position", "keys": [[0, [0, 1, 0]], [1, [0, 2, 0]]]},
                {"object": "Flag", "property": "active", "keys": [[0, false]]}]}
  ],
  "layers": [{"name": "Base", "states": [
    {"name": "Idle", "clip": "Idle", "transitions": [
      {"to": "Run", "when": [{"parameter": "speed", "greater": 0.5}]},
      {"to": "Strike", "when": [{"parameter": "Strike"}]}]},
    {"name": "Run", "clip": "Run", "transitions": [
      {"to": "Idle", "when": [{"parameter": "speed", "less": 0.5}]},
      {"to": "Air", "when": [{"parameter": "grounded", "equals": false}]}]},
    {"name": "Air", "transitions": [{"to": "Run", "when": [{"parameter": "grounded", "equals": true}]}]},
    {"name": "Strike", "clip": "Strike", "tag": "Attack", "transitions": [{"to": "Idle", "exitTime": 1}]},
    {"name": "Defeated", "tag": "Down"}
  ],
  "fromAnyState": [{"to": "Defeated", "when": [{"parameter": "Defeated"}]}]}]
})";

// Adds to the fixture an object with the two children that the JSON tracks refer to by name.
class StateMachineTest : public AnimationFixture {
 protected:
  // "Part" and "Flag" must match the tracks' object names. The machine goes on their parent, since
  // track paths start below the machine's object. The kept pointers belong to the runtime.
  AnimationStateMachine& enemy(const char* json = kEnemy) {
    SceneObject& root = runtime().createObject("Enemy");
    part_ = &runtime().createObject("Part", &root);
    flag_ = &runtime().createObject("Flag", &root);
    return machineOn(root, json);
  }
  void steps(int count) { frames(count, kStateStep); }
  glm::vec3 part() const { return part_->transform().localPosition(); }

  SceneObject* part_ = nullptr;
  SceneObject* flag_ = nullptr;
};

TEST_F(StateMachineTest, ParametersStartAtTheirInitialValuesAndSkipUnknownNames) {
  auto& machine = enemy();
  EXPECT_EQ(machine.getFloat("speed"), 0.0f);
  EXPECT_TRUE(machine.getBool("grounded"));
  EXPECT_FALSE(machine.isTriggerSet("Strike"));
  machine.setFloat("speed", 3.0f);
  machine.setFloat("nothing", 1.0f);
  // If the value were converted, speed would become 0; the check for 3 below shows that it stays
  // untouched.
  machine.setBool("speed", false);  // the wrong kind: skipped
  machine.setTrigger("speed");
  EXPECT_EQ(machine.getFloat("speed"), 3.0f);
  // Asking for an unknown name gives 0 instead of failing.
  EXPECT_EQ(machine.getFloat("nothing"), 0.0f);
  EXPECT_EQ(machine.currentStateName(), "Idle") << "the first state is the default";
}

// The enemy's transitions give no duration, so they switch at once and no fade stands between the
// checks.
TEST_F(StateMachineTest, ConditionsMoveBetweenStatesOnTheFrameTheyHold) {
  auto& machine = enemy();
  steps(1);
  EXPECT_EQ(machine.currentStateName(), "Idle");
  machine.setFloat("speed", 0.5f);  // "greater" is strict
  steps(1);
  EXPECT_EQ(machine.currentStateName(), "Idle");
  machine.setFloat("speed", 0.6f);
  steps(1);
  EXPECT_EQ(machine.currentStateName(), "Run");
  machine.setBool("grounded", false);
  steps(1);
  EXPECT_EQ(machine.currentStateName(), "Air");
  machine.setBool("grounded", true);
  // Both Air to Run and Run to Idle now hold. The first frame takes only Air to Run; Idle needs a
  // second one.
  machine.setFloat("speed", 0.0f);
  steps(1);
  EXPECT_EQ(machine.currentStateName(), "Run") << "one transition per frame";
  steps(1);
  EXPECT_EQ(machine.currentStateName(), "Idle");
}

// While speed stays at 1 the machine remains in Run, where Strike is not listened to. Dropping the
// speed leads to Idle in one frame, and Idle's own Strike transition uses the waiting trigger in
// the next.
TEST_F(StateMachineTest, TriggerStaysSetUntilATransitionUsesIt) {
  auto& machine = enemy();
  machine.setFloat("speed", 1.0f);
  steps(1);
  ASSERT_EQ(machine.currentStateName(), "Run");
  machine.setTrigger("Strike");
  steps(3);
  EXPECT_TRUE(machine.isTriggerSet("Strike")) << "Run has no transition that uses it";
  machine.setFloat("speed", 0.0f);
  steps(1);
  EXPECT_EQ(machine.currentStateName(), "Idle");
  steps(1);
  EXPECT_EQ(machine.currentStateName(), "Strike");
  EXPECT_FALSE(machine.isTriggerSet("Strike")) << "used up by the transition";
}

TEST_F(StateMachineTest, ResetTriggerBeforeTheFrameCancelsIt) {
  auto& machine = enemy();
  machine.setTrigger("Strike");
  machine.resetTrigger("Strike");
  steps(2);
  EXPECT_EQ(machine.currentStateName(), "Idle");
}

// Defeated has no transitions of its own, so only the "fromAnyState" entry could move it, and that
// one skips the state already playing.
TEST_F(StateMachineTest, AnyStateTransitionLeavesEveryStateButNotItself) {
  auto& machine = enemy();
  machine.setFloat("speed", 1.0f);
  steps(1);
  machine.setTrigger("Defeated");
  steps(1);
  EXPECT_EQ(machine.currentStateName(), "Defeated");
  EXPECT_EQ(machine.currentStateTag(), "Down");
  steps(4);
  machine.setTrigger("Defeated");
  steps(1);
  EXPECT_EQ(machine.currentStateName(), "Defeated");
  // The four steps plus one come to more than half of the state's length. A restart in the last
  // frame would have put the time back to 0.
  EXPECT_GT(machine.currentNormalisedTime(), 0.5f) << "not restarted";
  EXPECT_TRUE(machine.isTriggerSet("Defeated")) << "a skipped transition does not use the trigger";
}

TEST_F(StateMachineTest, ExitTimeEndsANonLoopingStateAndItsTagHoldsUntilThen) {
  auto& machine = enemy();
  machine.setTrigger("Strike");
  // The transition happens at the end of this frame's time step, so Strike is at 0 now, yet its
  // pose is already written: the flag is hidden.
  steps(1);
  ASSERT_EQ(machine.currentStateName(), "Strike");
  EXPECT_TRUE(machine.currentStateHasTag("Attack"));
  EXPECT_FALSE(flag_->isShown()) << "Strike switches the flag off";
  // Seven steps take the one-second clip to 0.875, with Part going from 1 to 2 and so at 1.875.
  // The eighth reaches exit time 1.
  steps(7);
  EXPECT_EQ(machine.currentStateName(), "Strike");
  EXPECT_FLOAT_EQ(machine.currentNormalisedTime(), 0.875f);
  EXPECT_NEAR(part().y, 1.875f, 1e-5);
  steps(1);
  EXPECT_EQ(machine.currentStateName(), "Idle");
  EXPECT_FALSE(machine.currentStateHasTag("Attack"));
  EXPECT_TRUE(flag_->isShown()) << "Idle does not animate the flag: it goes back to its rest value";
  EXPECT_EQ(part().y, 0.0f);
}

// An exit time is a point to be crossed, not a threshold to be past. At 0.75 the point at 0.5 is
// behind, so the condition turning true there has to wait for 1.5, one loop later.
TEST_F(StateMachineTest, LoopingStatePassesAnExitTimeOncePerLoop) {
  auto& machine = enemy(R"({
    "parameters": [{"name": "stop", "type": "bool"}],
    "clips": [{"name": "Patrol", "loop": true, "length": 1, "tracks": []}],
    "layers": [{"states": [
      {"name": "Patrol", "clip": "Patrol",
       "transitions": [{"to": "Rest", "exitTime": 0.5, "when": [{"parameter": "stop", "equals": true}]}]},
      {"name": "Rest"}]}]})");
  steps(6);  // 0.75 of the first loop: its exit point has gone by
  machine.setBool("stop", true);
  steps(5);  // 1.375
  EXPECT_EQ(machine.currentStateName(), "Patrol");
  EXPECT_FLOAT_EQ(machine.currentNormalisedTime(), 1.375f) << "loops count in the integer part";
  steps(1);  // 1.5: the next loop's exit point
  EXPECT_EQ(machine.currentStateName(), "Rest");
}

TEST_F(StateMachineTest, CrossFadeBlendsOverAFractionOfTheCurrentStatesLength) {
  // The fade length is a fraction of the state being left, not of the one being entered.
  auto& machine = enemy();
  steps(1);
  // Idle lasts 2 s, so 0.25 of it is half a second.
  ASSERT_TRUE(machine.crossFade("Strike", 0.25f));
  EXPECT_TRUE(machine.isInTransition());
  // Two steps are 0.25 s of a 0.5 s fade. Until it ends, the current state is still the old one
  // and the new one is reported as next.
  steps(2);
  EXPECT_TRUE(machine.isInTransition());
  EXPECT_EQ(machine.currentStateName(), "Idle") << "the state being left";
  EXPECT_EQ(machine.nextStateName(), "Strike");
  EXPECT_FLOAT_EQ(machine.transitionProgress(), 0.5f);
  // Half of Idle (y 0) and half of Strike a quarter in (y 1.25).
  EXPECT_NEAR(part().y, 0.625f, 1e-5);
  // The fade ends after 0.5 s in total. Strike has been running since the fade began, so it is at
  // 0.5 and y is 1.5, not back at 1.
  steps(2);
  EXPECT_FALSE(machine.isInTransition());
  EXPECT_EQ(machine.currentStateName(), "Strike");
  EXPECT_NEAR(part().y, 1.5f, 1e-5) << "Strike kept its own time through the fade";
  EXPECT_TRUE(machine.crossFade("Strike", 0.25f));
  EXPECT_FALSE(machine.isInTransition()) << "fading to the state already playing changes nothing";
}

// A machine fades between two states, so a new fade during an old one has to drop one of them; it
// keeps the one with the larger share.
TEST_F(StateMachineTest, FadingAgainMidFadeLeavesFromTheStateThatShowsMore) {
  auto& machine = enemy();
  machine.crossFade("Strike", 0.25f);  // half a second
  // One step is a quarter of the 0.5 s fade, so Idle still has 0.75. It becomes the state to leave
  // from, and fading from Idle to Idle is nothing.
  steps(1);
  machine.crossFade("Idle", 0.25f);
  EXPECT_FALSE(machine.isInTransition()) << "back to Idle, which still showed most";
  EXPECT_EQ(machine.currentStateName(), "Idle");
  machine.crossFade("Strike", 0.25f);
  // Three steps are 0.375 s, or 0.75 of the fade. Strike now has the larger share and becomes the
  // current state, at 0.375 of its one-second clip.
  steps(3);
  machine.crossFade("Run", 0.5f);
  EXPECT_EQ(machine.currentStateName(), "Strike");
  EXPECT_EQ(machine.nextStateName(), "Run");
  EXPECT_FLOAT_EQ(machine.currentNormalisedTime(), 0.375f) << "Strike carries on from where it was";
}

TEST_F(StateMachineTest, TransitionDurationAndOffsetComeFromTheData) {
  auto& machine = enemy(R"({
    "parameters": [{"name": "go", "type": "trigger"}],
    "clips": [{"name": "A", "length": 4, "tracks": [{"object": "Part", "property": "position", "keys": [[0, [0, 0, 0]]]}]},
              {"name": "B", "length": 1,
               "tracks": [{"object": "Part", "property": "position", "keys": [[0, [0, 0, 0]], [1, [4, 0, 0]]]}]}],
    "layers": [{"states": [
      {"name": "A", "clip": "A", "transitions": [{"to": "B", "when": [{"parameter": "go"}], "duration": 0.125, "offset": 0.5}]},
      {"name": "B", "clip": "B"}]}]})");
  machine.setTrigger("go");
  // The transition is taken in this frame but its fade starts counting in the next, hence the
  // progress of 0.
  steps(1);
  EXPECT_TRUE(machine.isInTransition());  // 0.125 of A's 4 s: half a second
  EXPECT_FLOAT_EQ(machine.transitionProgress(), 0.0f);
  // Four steps finish the 0.5 s fade. B started at 0.5 and lasts 1 s, so it reaches 1.0 and x
  // reaches its last key, 4.
  steps(4);
  EXPECT_EQ(machine.currentStateName(), "B");
  EXPECT_FLOAT_EQ(machine.currentNormalisedTime(), 1.0f) << "started at 0.5 and ran half a second";
  EXPECT_NEAR(part().x, 4.0f, 1e-5);
}

// The arguments of play are the state, the layer and the normalised start time. Run moves Part 8
// units per second, so a start at 0.5 puts it at 4, and two steps later at 6.
TEST_F(StateMachineTest, PlayJumpsToAStateAtANormalisedTimeAndRestartsIt) {
  auto& machine = enemy();
  steps(1);
  ASSERT_TRUE(machine.crossFade("Run", 0.5f));
  machine.setFloat("speed", 1.0f);  // else Run goes straight back to Idle
  ASSERT_TRUE(machine.play("Run", 0, 0.5f));
  EXPECT_FALSE(machine.isInTransition()) << "play ends a transition";
  EXPECT_EQ(machine.currentStateName(), "Run") << "queries answer at once";
  // Play changes the state at once, but the transforms are written by a frame; zero seconds shows
  // the start pose exactly.
  runtime().frame(0.0f);
  EXPECT_NEAR(part().x, 4.0f, 1e-5);
  steps(2);
  EXPECT_NEAR(part().x, 6.0f, 1e-5);
  machine.play("Run");
  runtime().frame(0.0f);
  EXPECT_NEAR(part().x, 0.0f, 1e-5) << "playing the current state again starts it over";
  // A state or layer that does not exist returns false and leaves Run playing.
  EXPECT_FALSE(machine.play("Fly"));
  EXPECT_FALSE(machine.play("Run", 3)) << "no such layer";
  EXPECT_EQ(machine.currentStateName(), "Run");
}

TEST_F(StateMachineTest, PlaybackSpeedScalesTimeAndZeroFreezesEverything) {
  auto& machine = enemy();
  // Keeps Run from going back to Idle, whose transition needs a speed below 0.5.
  machine.setFloat("speed", 1.0f);
  machine.play("Run");
  machine.setPlaybackSpeed(2.0f);
  // Two steps are 0.25 s, which count as 0.5 s at double speed.
  steps(2);
  EXPECT_FLOAT_EQ(machine.currentNormalisedTime(), 0.5f);
  machine.setPlaybackSpeed(0.0f);
  machine.crossFade("Idle", 0.5f);
  steps(8);
  EXPECT_FLOAT_EQ(machine.currentNormalisedTime(), 0.5f);
  EXPECT_FLOAT_EQ(machine.transitionProgress(), 0.0f) << "a frozen machine does not fade either";
  // The fade was asked for while frozen and is still waiting. Half of Run's one second is 0.5 s,
  // so four steps at normal speed complete it.
  machine.setPlaybackSpeed(1.0f);
  steps(4);
  EXPECT_EQ(machine.currentStateName(), "Idle");
}

// Three ways to hold time are tried in turn: a runtime time scale of 0, a disabled component and a
// hidden object. The machine is at 0.25 after the first two steps, and none of the held frames may
// add to that.
TEST_F(StateMachineTest, PauseAndSwitchingOffHoldTheStateWhereItIs) {
  auto& machine = enemy();
  machine.setFloat("speed", 1.0f);
  machine.play("Run");
  steps(2);
  runtime().setTimeScale(0.0f);
  steps(5);
  EXPECT_FLOAT_EQ(machine.currentNormalisedTime(), 0.25f);
  runtime().setTimeScale(1.0f);
  machine.setEnabled(false);
  steps(5);
  EXPECT_FLOAT_EQ(machine.currentNormalisedTime(), 0.25f);
  machine.setEnabled(true);
  machine.object().setShown(false);
  machine.play("Strike");  // a hidden machine still takes a new state
  steps(5);
  EXPECT_EQ(machine.currentStateName(), "Strike");
  EXPECT_FLOAT_EQ(machine.currentNormalisedTime(), 0.0f);
  machine.object().setShown(true);
  // Time picks up from the moment the object is shown: one step gives 0.125, with nothing made up
  // for the five hidden frames.
  steps(1);
  EXPECT_FLOAT_EQ(machine.currentNormalisedTime(), 0.125f);
}

// The base layer animates Part and the upper one Flag, so an upper layer that wrote everything
// would pull Part away from x = 1.
TEST_F(StateMachineTest, UpperLayerOverridesOnlyWhatItAnimatesByItsWeight) {
  auto& machine = enemy(R"({
    "clips": [
      {"name": "Walk", "loop": true, "tracks": [{"object": "Part", "property": "position", "keys": [[0, [1, 0, 0]]]}]},
      {"name": "Wave", "tracks": [{"object": "Flag", "property": "rotation", "keys": [[0, [0, 0, 0]], [1, [0, 90, 0]]]}]},
      {"name": "Lift", "tracks": [{"object": "Flag", "property": "position", "keys": [[0, [0, 3, 0]]]}]}],
    "layers": [
      {"name": "Base", "states": [{"name": "Walk", "clip": "Walk"}]},
      {"name": "Arms", "weight": 0.5, "states": [{"name": "Still"}, {"name": "Wave", "clip": "Wave"}]}]})");
  EXPECT_EQ(machine.layerCount(), 2);
  // Starts Wave on layer 1 at its end, where the turn is 90 degrees. At weight 0.5 it mixes evenly
  // with the flag's rest turn of 0 and gives 45.
  ASSERT_TRUE(machine.play("Wave", 1, 1.0f));
  runtime().frame(0.0f);
  EXPECT_EQ(machine.currentStateName(1), "Wave");
  EXPECT_EQ(machine.currentStateName(0), "Walk");
  EXPECT_NEAR(part().x, 1.0f, 1e-5) << "the base layer's part is untouched by the upper layer";
  EXPECT_NEAR(flag_->transform().localAngles().y, 45.0f, 1e-3) << "half of the wave";
  machine.setLayerWeight(1, 1.0f);
  runtime().frame(0.0f);
  EXPECT_NEAR(flag_->transform().localAngles().y, 90.0f, 1e-3);
}

// The points are listed as 1, -1, 0, so they have to be put in order before neighbours can be
// found. At 0.5 the value lies midway between Ride at 0 and Right at 1, giving x = 0.5; beyond the
// outer points, as at 3, the nearest clip plays alone.
TEST_F(StateMachineTest, BlendStateMixesNeighbouringClipsByItsParameter) {
  auto& machine = enemy(R"({
    "parameters": [{"name": "right", "type": "float"}],
    "clips": [
      {"name": "Left", "tracks": [{"object": "Part", "property": "position", "keys": [[0, [-1, 0, 0]]]}]},
      {"name": "Ride", "tracks": [{"object": "Part", "property": "position", "keys": [[0, [0, 0, 0]]]}]},
      {"name": "Right", "tracks": [{"object": "Part", "property": "position", "keys": [[0, [1, 0, 0]]]}]}],
    "layers": [{"states": [{"name": "Lean",
      "blend": {"parameter": "right", "points": [[1, "Right"], [-1, "Left"], [0, "Ride"]]}}]}]})");
  struct Case {
    float right, x;
  };
  for (Case c : {Case{0.0f, 0.0f}, Case{0.5f, 0.5f}, Case{-0.25f, -0.25f}, Case{3.0f, 1.0f}, Case{-3.0f, -1.0f}}) {
    machine.setFloat("right", c.right);
    runtime().frame(0.0f);
    EXPECT_NEAR(part().x, c.x, 1e-5) << "right " << c.right;
  }
}

// A component without a set must still run frames and answer queries: the name is empty, play
// returns false, and a trigger is skipped because no parameter has that name.
TEST_F(StateMachineTest, MachineWithoutAnimationsAnswersEmpty) {
  auto& machine = runtime().createObject("Bare").addComponent<AnimationStateMachine>();
  steps(2);
  EXPECT_EQ(machine.currentStateName(), "");
  EXPECT_FALSE(machine.play("Idle"));
  EXPECT_FALSE(machine.isInTransition());
  machine.setTrigger("Strike");
  EXPECT_FALSE(machine.isTriggerSet("Strike"));
}

}  // namespace
}  // namespace outrider::testing
