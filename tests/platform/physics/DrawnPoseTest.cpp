// Bodies drawn between physics steps: 50 Hz physics under 60 Hz frames.

#include <vector>

#include "PhysicsScene.h"
#include "platform/core/ComponentDefinition.h"

namespace outrider::testing {

namespace {

// Notes, in each physics step, how far its object's pose is from its body's.
class StepPoseProbe : public Component {
 public:
  void onPhysicsStep() override {
    RigidBody* body = object().find<RigidBody>();
    worst = std::max(worst, glm::length(transform().position() - body->position()));
  }
  float worst = 0.0f;
};

const ComponentRegistration<StepPoseProbe> stepPoseProbeRegistration("StepPoseProbe", nullptr);

// A ball gliding along +x at 6 m/s with no gravity.
const char* kGlider = R"([{"name": "Ball", "components": [
    {"type": "RigidBody", "useGravity": false}, {"type": "SphereCollider", "radius": 0.5},
    {"type": "StepPoseProbe"}]}])";

class DrawnPose : public PhysicsScene {
 protected:
  void SetUp() override {
    PhysicsScene::SetUp();
    load(kGlider);
    object("Ball").find<RigidBody>()->setVelocity({6.0f, 0.0f, 0.0f});
  }
  float drawnX() { return object("Ball").transform().position().x; }
  static constexpr float kFrame = 1.0f / 60.0f;
};

TEST_F(DrawnPose, MovesEveryFrameAndEvenlyWhilePhysicsStepsAtItsOwnRate) {
  std::vector<float> xs;
  for (int i = 0; i < 61; ++i) {
    runtime().frame(kFrame);
    xs.push_back(drawnX());
  }
  // From the third frame on, once two steps have been taken.
  for (size_t i = 3; i < xs.size(); ++i) {
    // 6 m/s at 60 frames a second is 0.1 m a frame, whether or not a step ran.
    EXPECT_NEAR(xs[i] - xs[i - 1], 0.1f, 0.002f) << "frame " << i;
  }
  // Drawn one step behind the simulation, never ahead of it.
  float simulated = object("Ball").find<RigidBody>()->position().x;
  EXPECT_LE(drawnX(), simulated + 1e-4f);
  EXPECT_GE(drawnX(), simulated - 6.0f * 0.02f - 1e-4f);
}

TEST_F(DrawnPose, StepsSeeTheSimulatedPoseNotTheDrawnOne) {
  for (int i = 0; i < 30; ++i) runtime().frame(kFrame);
  EXPECT_LT(object("Ball").find<StepPoseProbe>()->worst, 1e-4f);
}

TEST_F(DrawnPose, ATeleportIsNotSmoothedOver) {
  for (int i = 0; i < 10; ++i) runtime().frame(kFrame);
  object("Ball").find<RigidBody>()->setPosition({100.0f, 0.0f, 0.0f});
  runtime().frame(kFrame);
  EXPECT_GT(drawnX(), 99.9f);
  EXPECT_LT(drawnX(), 100.3f);
  // Moving the object from game code between frames also lands where it was put.
  object("Ball").transform().setPosition({-50.0f, 0.0f, 0.0f});
  runtime().frame(kFrame);
  EXPECT_GT(drawnX(), -50.01f);
  EXPECT_LT(drawnX(), -49.7f);
}

}  // namespace
}  // namespace outrider::testing
