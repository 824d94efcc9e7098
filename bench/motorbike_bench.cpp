// The bike: one physics step of the bike alone (its own step and the physics
// world's), the same step beside a bare Bullet raycast vehicle on the same box
// ground, and one headless frame of the whole test track.

#include <benchmark/benchmark.h>

#include <btBulletDynamicsCommon.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <vector>

#include "motorbike/BikeControl.h"
#include "platform/core/Runtime.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/RigidBody.h"
#include "platform/physics/ShapeColliders.h"
#include "platform/physics/WheelCollider.h"

namespace outrider {
namespace {

std::filesystem::path gameAssets() { return std::filesystem::path(OUTRIDER_SOURCE_DIR) / "assets"; }

// Arg 0: standing on its coast brakes; arg 1: full throttle, put back at the start now and then.
void BM_BikePhysicsStep(benchmark::State& state) {
  Runtime runtime(RuntimeConfig{gameAssets(), {}, 1, true});
  runtime.loadScene("TestTrack");
  for (int i = 0; i < 60; ++i) runtime.frame(1.0f / 60.0f);
  BikeControl& bike = *runtime.findByName("Motorbike")->find<BikeControl>();
  PhysicsWorld& world = runtime.service<PhysicsWorld>();
  const bool throttle = state.range(0) == 1;
  bike.BikeAccelForward(throttle ? 1.0f : 0.0f);
  const float step = runtime.time().fixedStep;
  int steps = 0;
  for (auto _ : state) {
    bike.onPhysicsStep();
    world.onPhysicsStep(step);
    if (throttle && ++steps % 1500 == 0) {
      state.PauseTiming();
      bike.ResetBikeAtStartingPosition();
      state.ResumeTiming();
    }
  }
  state.SetLabel(throttle ? "full throttle" : "at rest");
}
BENCHMARK(BM_BikePhysicsStep)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// Bullet's own vehicle with the bike's mass, body box, wheel places, radii and
// springs, on a box the size of the test track's ground, nothing else in its world.
class BareVehicle {
 public:
  BareVehicle(RigidBody& bike, const std::vector<WheelCollider*>& wheels, const glm::vec3& groundCentre,
              const glm::vec3& groundSize) {
    world_.setGravity({0.0f, -9.81f, 0.0f});
    groundShape_ = std::make_unique<btBoxShape>(btVector3(groundSize.x, groundSize.y, groundSize.z) * 0.5f);
    ground_ = std::make_unique<btRigidBody>(0.0f, nullptr, groundShape_.get());
    ground_->setWorldTransform(btTransform(btQuaternion::getIdentity(), {groundCentre.x, groundCentre.y, groundCentre.z}));
    world_.addRigidBody(ground_.get());

    const glm::vec3 start = bike.transform().position();
    start_ = btTransform(btQuaternion::getIdentity(), {start.x, start.y, start.z});
    chassisShape_ = std::make_unique<btBoxShape>(btVector3(0.2f, 0.4f, 0.9f));
    btVector3 inertia;
    chassisShape_->calculateLocalInertia(bike.mass, inertia);
    motion_ = std::make_unique<btDefaultMotionState>(start_);
    chassis_ = std::make_unique<btRigidBody>(
        btRigidBody::btRigidBodyConstructionInfo(bike.mass, motion_.get(), chassisShape_.get(), inertia));
    chassis_->setActivationState(DISABLE_DEACTIVATION);
    chassis_->setAngularFactor({1.0f, 1.0f, 0.0f});  // the bike's roll is held too
    world_.addRigidBody(chassis_.get());

    raycaster_ = std::make_unique<btDefaultVehicleRaycaster>(&world_);
    vehicle_ = std::make_unique<btRaycastVehicle>(tuning_, chassis_.get(), raycaster_.get());
    vehicle_->setCoordinateSystem(0, 1, 2);
    world_.addAction(vehicle_.get());
    for (WheelCollider* wheel : wheels) {
      glm::vec3 mount = bike.transform().pointToLocal(wheel->transform().position());
      tuning_.m_suspensionStiffness = wheel->suspensionSpring.spring / bike.mass;
      tuning_.m_suspensionDamping = wheel->suspensionSpring.damper / bike.mass;
      tuning_.m_suspensionCompression = tuning_.m_suspensionDamping;
      tuning_.m_maxSuspensionTravelCm = wheel->suspensionDistance * 100.0f;
      vehicle_->addWheel({mount.x, mount.y, mount.z}, {0, -1, 0}, {-1, 0, 0}, wheel->suspensionDistance, wheel->radius,
                         tuning_, mount.z > 0.0f);
    }
  }

  // Without the bike's air drag it would leave the ground's far end: held near the bike's top speed.
  void step(float seconds, float throttle) {
    const float push = speed() < 30.0f ? throttle * 1500.0f : 0.0f;
    for (int i = 0; i < vehicle_->getNumWheels(); ++i)
      vehicle_->applyEngineForce(vehicle_->getWheelInfo(i).m_bIsFrontWheel ? 0.0f : push, i);
    world_.stepSimulation(seconds, 0);
  }

  void reset() {
    chassis_->setWorldTransform(start_);
    motion_->setWorldTransform(start_);
    chassis_->setLinearVelocity({0, 0, 0});
    chassis_->setAngularVelocity({0, 0, 0});
    vehicle_->resetSuspension();
  }

  float speed() const { return chassis_->getLinearVelocity().length(); }

 private:
  btDefaultCollisionConfiguration configuration_;
  btCollisionDispatcher dispatcher_{&configuration_};
  btDbvtBroadphase broadphase_;
  btSequentialImpulseConstraintSolver solver_;
  btDiscreteDynamicsWorld world_{&dispatcher_, &broadphase_, &solver_, &configuration_};
  btRaycastVehicle::btVehicleTuning tuning_;
  std::unique_ptr<btCollisionShape> groundShape_, chassisShape_;
  std::unique_ptr<btRigidBody> ground_, chassis_;
  std::unique_ptr<btDefaultMotionState> motion_;
  std::unique_ptr<btVehicleRaycaster> raycaster_;
  std::unique_ptr<btRaycastVehicle> vehicle_;
  btTransform start_;
};

// The bike's full-throttle step and the bare vehicle's, in alternating chunks of
// 50 steps so both see the same load; "ratio" is the bike's time over the bare
// one's (run with repetitions and read the medians).
void BM_BikeStepVsBareVehicle(benchmark::State& state) {
  Runtime runtime(RuntimeConfig{gameAssets(), {}, 1, true});
  runtime.loadScene("TestTrack");
  for (int i = 0; i < 60; ++i) runtime.frame(1.0f / 60.0f);
  SceneObject& bikeObject = *runtime.findByName("Motorbike");
  BikeControl& bike = *bikeObject.find<BikeControl>();
  SceneObject& ground = *runtime.findByName("Ground");
  BareVehicle bare(*bikeObject.find<RigidBody>(), bikeObject.findAllBelow<WheelCollider>(true),
                   ground.transform().position(), ground.find<BoxCollider>()->size);
  PhysicsWorld& world = runtime.service<PhysicsWorld>();
  const float step = runtime.time().fixedStep;
  constexpr int kChunk = 50;
  constexpr int kStepsPerRun = 1500;
  using Clock = std::chrono::steady_clock;
  Clock::duration bikeTime{}, bareTime{};
  long steps = 0;
  bike.BikeAccelForward(1.0f);
  for (auto _ : state) {
    auto start = Clock::now();
    for (int i = 0; i < kChunk; ++i) {
      bike.onPhysicsStep();
      world.onPhysicsStep(step);
    }
    auto middle = Clock::now();
    for (int i = 0; i < kChunk; ++i) bare.step(step, 1.0f);
    auto end = Clock::now();
    bikeTime += middle - start;
    bareTime += end - middle;
    state.SetIterationTime(std::chrono::duration<double>(end - start).count());
    if ((steps += kChunk) % kStepsPerRun == 0) {
      bike.ResetBikeAtStartingPosition();
      bare.reset();
    }
  }
  const double chunks = double(state.iterations()) * kChunk;
  state.counters["bikeStepUs"] = std::chrono::duration<double, std::micro>(bikeTime).count() / chunks;
  state.counters["bareStepUs"] = std::chrono::duration<double, std::micro>(bareTime).count() / chunks;
  state.counters["ratio"] = double(bikeTime.count()) / double(bareTime.count());
  state.counters["bareSpeed"] = bare.speed();
}
BENCHMARK(BM_BikeStepVsBareVehicle)->UseManualTime()->Unit(benchmark::kMicrosecond);

// The bike's own part of the step, without the physics world.
void BM_BikeControlStepOnly(benchmark::State& state) {
  Runtime runtime(RuntimeConfig{gameAssets(), {}, 1, true});
  runtime.loadScene("TestTrack");
  for (int i = 0; i < 60; ++i) runtime.frame(1.0f / 60.0f);
  BikeControl& bike = *runtime.findByName("Motorbike")->find<BikeControl>();
  bike.BikeAccelForward(1.0f);
  for (auto _ : state) bike.onPhysicsStep();
}
BENCHMARK(BM_BikeControlStepOnly)->Unit(benchmark::kMicrosecond);

// Frames of 1/60 s while riding: physics steps, the rider's animation and IK,
// skid marks, the dashboard and the interface (no drawing in a headless run).
void BM_TestTrackFrame(benchmark::State& state) {
  Runtime runtime(RuntimeConfig{gameAssets(), {}, 1, true});
  runtime.loadScene("TestTrack");
  for (int i = 0; i < 60; ++i) runtime.frame(1.0f / 60.0f);
  BikeControl& bike = *runtime.findByName("Motorbike")->find<BikeControl>();
  bike.BikeAccelForward(1.0f);
  int frames = 0;
  for (auto _ : state) {
    runtime.frame(1.0f / 60.0f);
    if (++frames % 1200 == 0) {
      state.PauseTiming();
      bike.ResetBikeAtStartingPosition();
      state.ResumeTiming();
    }
  }
}
BENCHMARK(BM_TestTrackFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace outrider
