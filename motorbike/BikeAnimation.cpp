/*
 * Drives the rider's animation from the state of the bike. Creation looks up the bike's control
 * and the rider's state machine and registers an IK callback. Each frame writes speed, steering
 * and the grounded flag to the machine, and the callback uses the signed speed and ikActive to
 * decide which limbs to pin. PlayGameOverAnimation lets go of the limbs, detaches the rider and
 * starts a timed flight that ends by hiding this component's object.
 */
#include "motorbike/BikeAnimation.h"

#include "motorbike/BikeControl.h"
#include "platform/animation/AnimationStateMachine.h"
#include "platform/core/ComponentDefinition.h"
#include "platform/core/Runtime.h"
#include "platform/math/Math.h"
#include "platform/math/Smoothing.h"
#include "platform/render/ParticleEmitter.h"

namespace outrider {

void IKPointsClass::describe(StructDefinition<IKPointsClass>& d) {
  d.field("rightHand", &IKPointsClass::rightHand);
  d.field("leftHand", &IKPointsClass::leftHand);
  d.field("rightFoot", &IKPointsClass::rightFoot);
  d.field("leftFoot", &IKPointsClass::leftFoot);
}

void GameOverAnimation::describe(StructDefinition<GameOverAnimation>& d) {
  d.field("flyToTargetPoints", &GameOverAnimation::flyToTargetPoints);
  d.field("jetPackObject", &GameOverAnimation::jetPackObject);
  d.field("jetPackActivateParticles", &GameOverAnimation::jetPackActivateParticles);
}

void BikeAnimation::onCreate() {
  // Either reference may be unset. The matching lookup is then null, and onFrame returns early.
  SceneObject* bike = myBike.get();
  SceneObject* rider = player.get();
  BikeScript = bike ? bike->find<BikeControl>() : nullptr;
  animator = rider ? rider->find<AnimationStateMachine>() : nullptr;
  if (rider) {
    myPosition = rider->transform().localPosition();
    myRotation = rider->transform().localRotation();
  }
  if (AnimationStateMachine* machine = animator.get())
    machine->addIkPass(*this, [this](AnimationStateMachine& m) { ikPass(m); });
}

void BikeAnimation::onFrame() {
  AnimationStateMachine* machine = animator.get();
  BikeControl* bike = BikeScript.get();
  // While the machine is disabled, the steering, speed and ground timer keep their last values.
  if (!machine || !machine->enabled() || !bike) return;
  const float dt = runtime().time().deltaTime;
  // The rider leans with the steering only at speed and on the ground.
  if (bike->speed > 50.0f && grounded)
    steer = bike->steer;
  else
    steer = moveTowards(steer, 0.0f, dt * 10.0f);
  // The flag outlasts a short loss of contact: the timer falls from 2 at 10 per second, so the
  // flag drops about 0.2 seconds after the bike reports being airborne. The lean test above has
  // already run, so it uses the flag from the previous frame.
  if (bike->grounded) {
    grounded = true;
    groundedTime = 2.0f;
  } else {
    groundedTime = moveTowards(groundedTime, 0.0f, dt * 10.0f);
    // The exact comparison relies on moveTowards stopping at its target without passing it.
    if (groundedTime == 0.0f) grounded = false;
  }
  // The bike's speed is a magnitude, so the sign comes from the gear: 12 units in gear 0 are
  // passed on as -12.
  speed = bike->currentGear > 0 ? bike->speed : -bike->speed;
  machine->setFloat("speed", speed);
  machine->setFloat("right", steer);
  machine->setBool("grounded", grounded);
}

// IK goals hold their weights from frame to frame here, so every goal that is
// not pinned this frame gets weight 0 and the animation places that limb.
void BikeAnimation::ikPass(AnimationStateMachine& machine) {
  // Indexed by goal, so the enum's values have to run from 0 to kIkGoalCount - 1.
  bool pinned[kIkGoalCount] = {false, false, false, false};
  auto pin = [&](IkGoal goal, const Ref<SceneObject>& point) {
    // A goal whose point is missing stays unpinned and gets weight 0 below.
    if (SceneObject* at = point.get()) {
      machine.setIkPosition(goal, at->transform().position());
      machine.setIkRotation(goal, at->transform().rotation());
      pinned[static_cast<int>(goal)] = true;
    }
  };
  if (ikActive) {
    pin(IkGoal::leftHand, IKPoints.leftHand);
    // Reversing at 1 speed unit or faster: only the left hand stays on the bike.
    if (speed > -1.0f) {
      pin(IkGoal::rightHand, IKPoints.rightHand);
      pin(IkGoal::rightFoot, IKPoints.rightFoot);
      BikeControl* bike = BikeScript.get();
      // Riding forwards at 20 units pins three limbs, at 40 all four; below the limit the
      // animation has the left foot.
      if (bike && bike->speed > 30.0f) pin(IkGoal::leftFoot, IKPoints.leftFoot);
    }
  }
  for (int goal = 0; goal < kIkGoalCount; ++goal) {
    const float weight = pinned[goal] ? 1.0f : 0.0f;
    machine.setIkPositionWeight(static_cast<IkGoal>(goal), weight);
    machine.setIkRotationWeight(static_cast<IkGoal>(goal), weight);
  }
}

void BikeAnimation::PlayGameOverAnimation() {
  // Cleared first, so the next IK pass drops all four weights and the flying animation moves the
  // limbs.
  ikActive = false;
  SceneObject* rider = player.get();
  if (rider) {
    // Unparented before the flight, or the rider would still be carried along by its parent.
    rider->setParent(nullptr, true);
    // Keeps the heading, removes any roll and sets a fixed pitch of 7 degrees.
    rider->transform().setRotation(euler(7.0f, rider->transform().angles().y, 0.0f));
  }
  if (AnimationStateMachine* machine = animator.get()) machine->crossFade("Flying", 0.2f);
  if (ParticleEmitter* particles = gameOverAnimation.jetPackActivateParticles.get()) particles->play();
  if (SceneObject* jetPack = gameOverAnimation.jetPackObject.get()) jetPack->setShown(true);
  startSequence(FlyToTargetPosition());
}

// Eases the rider towards one randomly chosen point, one move per frame, until seven seconds of
// frame time have passed. With an empty list or a null point the target stays at the world origin.
Sequence BikeAnimation::FlyToTargetPosition() {
  const auto& points = gameOverAnimation.flyToTargetPoints;
  const int k = runtime().random().range(0, static_cast<int>(points.size()));
  glm::vec3 target{0.0f};
  // An empty list has no valid index, so the draw is checked before it is used.
  if (k < static_cast<int>(points.size()))
    if (SceneObject* point = points[static_cast<size_t>(k)].get()) target = point->transform().position();
  // smoothDamp keeps its speed in here between frames, so it has to live outside the loop.
  glm::vec3 velocity{0.0f};
  float t = 0.0f;
  while (t <= 7.0f) {
    const float dt = runtime().time().deltaTime;
    // Fetched anew each frame, because the rider may go away while the sequence is suspended.
    if (SceneObject* rider = player.get())
      rider->transform().setPosition(smoothDamp(rider->transform().position(), target, velocity, 2.25f, dt));
    t += dt;
    co_await nextFrame();
  }
  object().setShown(false);
}

namespace {
const ComponentRegistration<BikeAnimation> bikeAnimationRegistration("BikeAnimation", [](ComponentDefinition<BikeAnimation>& d) {
  d.field("animator", &BikeAnimation::animator);
  d.field("ikActive", &BikeAnimation::ikActive);
  d.field("RestTime", &BikeAnimation::RestTime);
  d.field("IKPoints", &BikeAnimation::IKPoints);
  d.field("myBike", &BikeAnimation::myBike);
  d.field("player", &BikeAnimation::player);
  d.field("eventPoint", &BikeAnimation::eventPoint);
  d.field("crashSound", &BikeAnimation::crashSound);
  d.field("bikeRigidbody", &BikeAnimation::bikeRigidbody);
  d.field("BikeScript", &BikeAnimation::BikeScript);
  d.field("myPosition", &BikeAnimation::myPosition);
  d.field("myRotation", &BikeAnimation::myRotation);
  d.field("timer", &BikeAnimation::timer);
  d.field("steer", &BikeAnimation::steer);
  d.field("speed", &BikeAnimation::speed);
  d.field("groundedTime", &BikeAnimation::groundedTime);
  d.field("grounded", &BikeAnimation::grounded);
  d.field("gameOverAnimation", &BikeAnimation::gameOverAnimation);
  d.operation("PlayGameOverAnimation", &BikeAnimation::PlayGameOverAnimation);
});
}  // namespace

}  // namespace outrider
