/*
 * Drives the rider's animation from the bike's fields and checks what comes out. ride() writes
 * speed, gear, steering and ground contact into the bike, frames() lets the rider read them, and
 * the assertions look at the rider's own fields, the state machine's parameters and its IK
 * weights. The values stay in the bike until the next ride(), so a test changes a condition by
 * calling it again. The last test takes another path: it starts the game-over flight and follows
 * the detached rider until it is hidden.
 */
#include <gtest/gtest.h>

#include "BikeFixture.h"
#include "motorbike/BikeAnimation.h"
#include "motorbike/BikeControl.h"
#include "platform/animation/AnimationStateMachine.h"

namespace outrider::testing {
namespace {

// The game's bike with its controller switched off, so the test sets what the rider reads.
class BikeAnimationTest : public BikeFixture {
 protected:
  // The template files have to be in place before loadScene, because the scene names the Motorbike
  // template. The controller is switched off only after loading, so the links made at creation
  // already exist.
  void SetUp() override {
    BikeFixture::SetUp();
    useGameBike();
    loadScene(R"({"objects": [
      {"name": "Ground", "position": [0, -0.5, 0], "components": [{"type": "BoxCollider", "size": [400, 1, 400]}]},
      {"template": "Motorbike", "name": "Motorbike", "position": [0, 0.75, 0]}]})");
    bike_ = &component<BikeControl>("Motorbike");
    bike_->setEnabled(false);
    SceneObject* rider = runtime().findByPath("Motorbike/MainBody/Rider");
    rider_ = rider->find<BikeAnimation>();
    machine_ = rider->find<AnimationStateMachine>();
  }
  void ride(float speed, int gear, float steer, bool grounded) {
    bike_->speed = speed;
    bike_->currentGear = gear;
    bike_->steer = steer;
    bike_->grounded = grounded;
  }
  // The comparison with 1 is exact: a goal that is only partly weighted counts as not pinned.
  bool pinned(IkGoal goal) const { return machine_->ikPositionWeight(goal) == 1.0f; }
  BikeControl* bike_ = nullptr;
  BikeAnimation* rider_ = nullptr;
  AnimationStateMachine* machine_ = nullptr;
};

TEST_F(BikeAnimationTest, FindsItsBikeAndMachineOnCreation) {
  EXPECT_EQ(rider_->BikeScript.get(), bike_);
  EXPECT_EQ(rider_->animator.get(), machine_);
  EXPECT_EQ(bike_->bikeAnimation.get(), rider_);
  EXPECT_TRUE(rider_->ikActive);
}

TEST_F(BikeAnimationTest, TheRiderLeansWithTheSteeringOnlyAtSpeedOnTheGround) {
  ride(60, 3, 1, true);
  frames(1);
  EXPECT_EQ(rider_->steer, 1.0f);
  EXPECT_FLOAT_EQ(machine_->getFloat("right"), 1.0f);
  // At 40 units it decays to 0 at 10 a second even while the bike steers.
  ride(40, 3, 1, true);
  // Three frames take off 3 * 10 / 60 = 0.5. The ten after that could take off 1.67, so the exact
  // 0 also shows that the decay stops there and does not swing to the other side.
  frames(3);
  EXPECT_NEAR(rider_->steer, 1.0f - 3 * 10.0f / 60.0f, 1e-4f);
  frames(10);
  EXPECT_EQ(rider_->steer, 0.0f);
}

TEST_F(BikeAnimationTest, AJumpShorterThanTwoTenthsOfASecondKeepsTheRiderGrounded) {
  ride(60, 3, 0, true);
  frames(1);
  ride(60, 3, 0, false);
  frames(11);  // 0.183 s in the air
  EXPECT_TRUE(rider_->grounded);
  EXPECT_TRUE(machine_->getBool("grounded"));
  // One frame on the ground refills groundedTime to 2, so the second jump is timed from its own
  // start and the first jump's 11 frames do not count towards it.
  ride(60, 3, 0, true);
  frames(1);
  EXPECT_EQ(rider_->groundedTime, 2.0f);
  ride(60, 3, 0, false);
  frames(13);  // 0.217 s
  EXPECT_FALSE(rider_->grounded);
  EXPECT_FALSE(machine_->getBool("grounded"));
}

TEST_F(BikeAnimationTest, SpeedIsNegativeInReverse) {
  struct Case {
    float speed;
    int gear;
    float expected;
  };
  // The bike's speed carries no sign; gear 0 marks reverse, so 5 in gear 0 reaches the machine as
  // -5.
  for (const Case c : {Case{20, 2, 20}, Case{5, 0, -5}, Case{0, 1, 0}}) {
    ride(c.speed, c.gear, 0, true);
    frames(1);
    EXPECT_FLOAT_EQ(machine_->getFloat("speed"), c.expected);
  }
}

TEST_F(BikeAnimationTest, HandsAndFeetArePinnedByTheRules) {
  struct Case {
    float speed;
    int gear;
    bool rightHand, rightFoot, leftFoot;
  };
  const Case cases[] = {
      {40, 3, true, true, true},     // all four
      {20, 3, true, true, false},    // below 30 the left foot goes down
      {3, 0, false, false, false},   // reversing at -3: only the left hand
      {0.5f, 0, true, true, false},  // -0.5 is above -1
  };
  for (const auto& c : cases) {
    ride(c.speed, c.gear, 0, true);
    frames(2);
    EXPECT_TRUE(pinned(IkGoal::leftHand)) << c.speed;
    EXPECT_EQ(pinned(IkGoal::rightHand), c.rightHand) << c.speed << " gear " << c.gear;
    EXPECT_EQ(pinned(IkGoal::rightFoot), c.rightFoot) << c.speed << " gear " << c.gear;
    EXPECT_EQ(pinned(IkGoal::leftFoot), c.leftFoot) << c.speed << " gear " << c.gear;
  }
  // The pinned hand sits on its grip.
  ride(40, 3, 0, true);
  frames(2);
  const glm::vec3 grip = runtime().findByPath("Motorbike/MainBody/Steer/GripLeft")->transform().position();
  const glm::vec3 hand =
      runtime().findByPath("Motorbike/MainBody/Rider/Hips/Torso/LeftUpperArm/LeftForeArm/LeftHand")->transform().position();
  EXPECT_LT(glm::distance(grip, hand), 0.03f);
  // Clearing ikActive has to release the left hand too, which every case above keeps pinned.
  rider_->ikActive = false;
  frames(2);
  for (int goal = 0; goal < kIkGoalCount; ++goal) EXPECT_FALSE(pinned(static_cast<IkGoal>(goal)));
}

TEST_F(BikeAnimationTest, GameOverFlightReachesAFlyToPointAndHidesTheRider) {
  // Copies the positions before the launch, so the later distances are measured to where the
  // points stood then.
  std::vector<glm::vec3> targets;
  for (const auto& point : rider_->gameOverAnimation.flyToTargetPoints) targets.push_back(point->transform().position());
  rider_->PlayGameOverAnimation();
  // The flight takes the rider off the bike, so it is now found at the root and no longer under
  // Motorbike/MainBody.
  SceneObject* rider = runtime().findByPath("Rider");
  ASSERT_NE(rider, nullptr);
  EXPECT_NEAR(rider->transform().angles().x, 7.0f, 1e-3f);
  const glm::vec3 start = rider->transform().position();
  frames(60 * 5);
  // Most of the way to one of the points, drawn once at the start.
  int closing = 0;
  for (const glm::vec3& target : targets)
    if (glm::distance(target, rider->transform().position()) < 0.1f * glm::distance(target, start)) ++closing;
  // Exactly one point may be within a tenth of its starting distance: none would mean that the
  // rider is still far away, two that the check cannot tell the points apart.
  EXPECT_EQ(closing, 1);
  EXPECT_TRUE(rider->isShown());
  // 300 + 125 frames make 7.08 s, so the rider is hidden somewhere between 5 s and then.
  frames(60 * 2 + 5);
  EXPECT_FALSE(rider->isShown());
}

}  // namespace
}  // namespace outrider::testing
