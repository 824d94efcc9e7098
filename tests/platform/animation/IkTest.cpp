/*
 * Checks two-bone IK at two levels. The earlier tests call solveTwoBone directly on a three-joint
 * arm; the last two go through a state machine, which writes the pose, runs the IK passes and then
 * solves towards the goals set on it. Joint positions are compared in world space, so the results
 * do not depend on how the turn is shared between the joints. The arm is about 0.6 m long, which
 * decides which targets are within reach.
 */
#include <gmock/gmock.h>

#include "AnimationFixture.h"
#include "platform/animation/TwoBoneIk.h"
#include "platform/core/SceneObject.h"
#include "platform/math/Math.h"

namespace outrider::testing {
namespace {

// An arm hanging from a shoulder at (0, 1.5, 0): upper arm and forearm 0.3 m
// each, the elbow slightly bent backwards (-z).
class IkTest : public AnimationFixture {
 protected:
  // The base SetUp creates the runtime, so it has to run before any joint is made. The local
  // offsets put the elbow at (0, 1.2, -0.02) and the hand at (0, 0.9, 0), with bones of about
  // 0.3007 m.
  void SetUp() override {
    AnimationFixture::SetUp();
    rider_ = &runtime().createObject("Rider");
    shoulder_ = &runtime().createObject("Shoulder", rider_);
    shoulder_->transform().setLocalPosition({0, 1.5f, 0});
    elbow_ = &runtime().createObject("Elbow", shoulder_);
    elbow_->transform().setLocalPosition({0, -0.3f, -0.02f});
    hand_ = &runtime().createObject("Hand", elbow_);
    hand_->transform().setLocalPosition({0, -0.3f, 0.02f});
  }
  glm::vec3 at(SceneObject* joint) const { return joint->transform().position(); }
  float upperLength() const { return glm::length(at(elbow_) - at(shoulder_)); }
  float lowerLength() const { return glm::length(at(hand_) - at(elbow_)); }
  void solve(const TwoBoneGoal& goal) {
    solveTwoBone(shoulder_->transform(), elbow_->transform(), hand_->transform(), goal);
  }
  // The rider's machine; `clips` may move the shoulder.
  AnimationStateMachine& riderMachine(const std::string& clips = "[]", const std::string& clip = "") {
    // The chain's path starts below the rider, where the machine sits. With an empty clip name the
    // state gets no "clip" entry and leaves the arm unanimated.
    return machineOn(*rider_, R"({"clips": )" + clips + R"(, "layers": [{"states": [{"name": "Ride")" +
                                  (clip.empty() ? "" : R"(, "clip": ")" + clip + "\"") +
                                  R"(}]}], "ik": {"rightHand": "Shoulder/Elbow/Hand"}})");
  }

  SceneObject *rider_ = nullptr, *shoulder_ = nullptr, *elbow_ = nullptr, *hand_ = nullptr;
};

TEST_F(IkTest, ReachesATargetInRangeKeepingBoneLengths) {
  const float upper = upperLength(), lower = lowerLength();
  // The targets lie about 0.52, 0.40 and 0.37 m from the shoulder, within the 0.6 m reach. The arm
  // is not reset in between, so each solve starts from the previous result.
  for (glm::vec3 target : {glm::vec3(0.3f, 1.2f, 0.3f), glm::vec3(0.0f, 1.5f, 0.4f), glm::vec3(-0.2f, 1.8f, 0.1f)}) {
    TwoBoneGoal goal;
    goal.position = target;
    goal.positionWeight = 1.0f;
    solve(goal);
    EXPECT_NEAR(glm::length(at(hand_) - target), 0.0f, 1e-4f) << target.x << " " << target.y << " " << target.z;
    EXPECT_NEAR(upperLength(), upper, 1e-4f);
    EXPECT_NEAR(lowerLength(), lower, 1e-4f);
  }
}

TEST_F(IkTest, ElbowBendsOnThePosedSideOrTowardsTheHintWhenStraight) {
  TwoBoneGoal goal;
  // This target is about 0.51 m from the shoulder, shorter than the arm, so the elbow has to move
  // to one side.
  goal.position = {0, 1.0f, 0.1f};
  goal.positionWeight = 1.0f;
  goal.bendHint = {0, 0, 1};
  solve(goal);
  EXPECT_LT(at(elbow_).z, -0.05f) << "posed bent backwards: stays backwards whatever the hint";

  // The first solve turned both joints. They go back to identity (glm takes w first) so that the
  // new offsets really form a straight arm hanging down.
  elbow_->transform().setLocalRotation(glm::quat(1, 0, 0, 0));
  shoulder_->transform().setLocalRotation(glm::quat(1, 0, 0, 0));
  elbow_->transform().setLocalPosition({0, -0.3f, 0});
  hand_->transform().setLocalPosition({0, -0.3f, 0});
  // At 0.4 m with bones of 0.3 m, the elbow must move sideways by sqrt(0.09 - 0.04), about 0.22 m.
  // A straight arm has no bent side of its own, so the hint picks the direction.
  goal.position = {0, 1.1f, 0};
  solve(goal);
  EXPECT_GT(at(elbow_).z, 0.05f) << "a straight arm bends towards the hint";
  EXPECT_NEAR(glm::length(at(hand_) - goal.position), 0.0f, 1e-4f);
}

TEST_F(IkTest, OutOfReachStretchesStraightTowardsTheTarget) {
  TwoBoneGoal goal;
  goal.position = {0, 1.5f, 3.0f};
  goal.positionWeight = 1.0f;
  solve(goal);
  glm::vec3 toHand = glm::normalize(at(hand_) - at(shoulder_));
  EXPECT_NEAR(glm::dot(toHand, glm::vec3(0, 0, 1)), 1.0f, 1e-3f);
  // The hand stops at full arm length, well short of the 3 m target, instead of stretching the
  // bones.
  EXPECT_NEAR(glm::length(at(hand_) - at(shoulder_)), upperLength() + lowerLength(), 1e-3f);
}

TEST_F(IkTest, WeightsGoPartWayAndRotationFollowsItsOwnWeight) {
  const glm::vec3 start = at(hand_);
  TwoBoneGoal goal;
  goal.position = start + glm::vec3(0.1f, 0.1f, 0.2f);
  goal.positionWeight = 0.5f;
  goal.rotation = euler(0, 90, 0);
  goal.rotationWeight = 0.0f;
  solve(goal);
  // Half the weight moves the hand half of the offset, measured from where it was before the
  // solve.
  EXPECT_NEAR(glm::length(at(hand_) - (start + glm::vec3(0.05f, 0.05f, 0.1f))), 0.0f, 1e-4f);
  const glm::quat before = hand_->transform().rotation();
  goal.positionWeight = 0.0f;
  goal.rotationWeight = 1.0f;
  solve(goal);
  EXPECT_NEAR(angleBetween(hand_->transform().rotation(), euler(0, 90, 0)), 0.0f, 1e-2f);
  // Shows that the hand was not already turned to the goal, so the check above cannot pass by
  // accident.
  EXPECT_GT(angleBetween(before, euler(0, 90, 0)), 1.0f);
}

TEST_F(IkTest, PassRunsEachFrameAfterThePoseAndPinsTheHand) {
  auto& machine = riderMachine(
      R"([{"name": "Lean", "tracks": [{"object": "Shoulder", "property": "position", "keys": [[0, [0, 1.4, 0]]]}]}])",
      "Lean");
  SceneObject& bike = runtime().createObject("Bike");
  auto& owner = bike.addComponent<CallRecorder>();
  const glm::vec3 grip{0.25f, 1.1f, 0.3f};
  int passes = 0;
  float shoulderSeen = 0.0f;
  // The pass captures locals by reference, so frames may run only while this test body is active.
  // The goal it sets is used in the same frame.
  machine.addIkPass(owner, [&](AnimationStateMachine& m) {
    ++passes;
    shoulderSeen = at(shoulder_).y;
    m.setIkPositionWeight(IkGoal::rightHand, 1.0f);
    m.setIkPosition(IkGoal::rightHand, grip);
  });
  EXPECT_TRUE(machine.hasIkChain(IkGoal::rightHand));
  EXPECT_FALSE(machine.hasIkChain(IkGoal::leftFoot));
  machine.setIkPositionWeight(IkGoal::leftFoot, 1.0f);  // no chain: ignored
  frames(3);
  EXPECT_EQ(passes, 3);
  // 1.4 is Lean's key; SetUp left the shoulder at 1.5, which a pass run before the pose would have
  // seen.
  EXPECT_FLOAT_EQ(shoulderSeen, 1.4f) << "the pass sees this frame's pose";
  EXPECT_NEAR(glm::length(at(hand_) - grip), 0.0f, 1e-4f);

  owner.setEnabled(false);
  frames(2);
  EXPECT_EQ(passes, 3) << "only while its owner is active and enabled";
  EXPECT_NEAR(glm::length(at(hand_) - grip), 0.0f, 1e-4f) << "goals and weights hold until changed";
  owner.setEnabled(true);
  // Three frames follow but one pass is expected: the destroyed owner still counts in the first
  // frame and is gone for the other two.
  runtime().destroy(bike);
  frames(3);
  EXPECT_EQ(passes, 4) << "dropped once its owner is gone";
}

TEST_F(IkTest, PartialWeightGivesTheSamePoseEveryFrame) {
  // Joints no clip animates go back to their rest turn before each solve, so
  // a weight of one half never creeps up to the target.
  auto& machine = riderMachine();
  const glm::vec3 rest = at(hand_);
  const glm::vec3 target = rest + glm::vec3(0.2f, 0.2f, 0.2f);
  machine.setIkPosition(IkGoal::rightHand, target);
  machine.setIkPositionWeight(IkGoal::rightHand, 0.5f);
  frames(1);
  const glm::vec3 first = at(hand_);
  EXPECT_NEAR(glm::length(first - (rest + glm::vec3(0.1f))), 0.0f, 1e-4f);
  // Solving from the previous result would close half of the remaining gap per frame: 0.5, 0.75,
  // 0.875 of the way. Ten more frames would make that drift obvious.
  frames(10);
  EXPECT_NEAR(glm::length(at(hand_) - first), 0.0f, 1e-5f);
  machine.setIkPositionWeight(IkGoal::rightHand, 0.0f);
  frames(1);
  EXPECT_NEAR(glm::length(at(hand_) - rest), 0.0f, 1e-5f) << "weight 0: the pose as animated";
}

}  // namespace
}  // namespace outrider::testing
