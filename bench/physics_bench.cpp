// One physics step of an arena: a ground mesh, 50 static boxes, a two-wheeler
// driving, 12 capsule characters walking (kinematic, each with a sensing
// volume) and 30 small projectiles in flight.

#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <vector>

#include "platform/core/Runtime.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/RigidBody.h"
#include "platform/physics/SceneryColliders.h"
#include "platform/physics/ShapeColliders.h"
#include "platform/physics/WheelCollider.h"

namespace outrider {
namespace {

// Fifty steps make one second of game time, so speeds below turn into metres per step by dividing
// by 50.
constexpr float kStep = 0.02f;

// The constructor builds the whole scene and runs it for 100 steps, so a benchmark starts timing
// with stepCount at 100. Members initialise in declaration order: runtime must stay above physics,
// which is a reference taken from it.
struct Arena {
  Runtime runtime{RuntimeConfig{OUTRIDER_SOURCE_DIR "/assets", {}, 1, true}};
  PhysicsWorld& physics = runtime.service<PhysicsWorld>();
  std::vector<SceneObject*> walkers;
  std::vector<RigidBody*> projectiles;
  RigidBody* bike = nullptr;
  WheelCollider* rear = nullptr;
  int stepCount = 0;

  Arena() {
    // 200 x 200 m of gently rolling ground, 40 x 40 cells.
    std::vector<glm::vec3> vertices;
    std::vector<int> indices;
    const int cells = 40;
    // The bounds are inclusive because 40 cells need 41 lines of vertices each way, running from
    // -100 to 100 m.
    for (int r = 0; r <= cells; ++r)
      for (int c = 0; c <= cells; ++c) {
        float x = -100.0f + 5.0f * c, z = -100.0f + 5.0f * r;
        vertices.push_back({x, 0.3f * std::sin(x * 0.05f) * std::cos(z * 0.05f), z});
      }
    for (int r = 0; r < cells; ++r)
      for (int c = 0; c < cells; ++c) {
        // Corners of one cell in the row-by-row vertex list: for r = 1, c = 2 they are a = 43, b =
        // 44, d = 84, e = 85. Both triangles are wound so that their right-hand normals point up.
        int a = r * (cells + 1) + c, b = a + 1, d = a + cells + 1, e = d + 1;
        indices.insert(indices.end(), {a, d, e, a, e, b});
      }
    runtime.createObject("Ground").addComponent<MeshCollider>().setTriangles(vertices, indices);

    for (int i = 0; i < 50; ++i) {
      SceneObject& crate = runtime.createObject("Crate");
      crate.transform().setPosition({-90.0f + 3.7f * i, 1.0f, 40.0f + 11.0f * std::sin(0.7f * i)});
      crate.addComponent<BoxCollider>().size = {2.0f, 2.0f, 2.0f};
    }

    SceneObject& bikeObject = runtime.createObject("Bike");
    bikeObject.transform().setPosition({0.0f, 0.6f, -60.0f});
    bike = &bikeObject.addComponent<RigidBody>();
    bike->mass = 200.0f;
    // Both wheels lie on the centre line, so nothing else here would stop the bike from tipping
    // over sideways.
    bike->setConstraints(FreezeRotationZ);
    BoxCollider& frame = bikeObject.addComponent<BoxCollider>();
    frame.centre = {0.0f, 0.3f, 0.0f};
    frame.size = {0.4f, 0.4f, 2.0f};
    // The order matters: rear is overwritten on each pass and ends as the wheel at z = -0.8, the
    // one step() drives.
    for (float z : {0.8f, -0.8f}) {
      SceneObject& holder = runtime.createObject("Wheel", &bikeObject);
      holder.transform().setLocalPosition({0.0f, 0.0f, z});
      WheelCollider& wheel = holder.addComponent<WheelCollider>();
      wheel.radius = 0.3f;
      wheel.suspensionDistance = 0.2f;
      wheel.mass = 20.0f;
      if (z > 0.0f) wheel.steerAngle = 12.0f;  // round and round in the open middle
      rear = &wheel;
    }

    for (int i = 0; i < 12; ++i) {
      SceneObject& walker = runtime.createObject("Walker");
      walker.transform().setPosition(walkerAt(i, 0));
      walker.addComponent<RigidBody>().isKinematic = true;
      CapsuleCollider& body = walker.addComponent<CapsuleCollider>();
      body.centre = {0.0f, 1.0f, 0.0f};
      body.radius = 0.4f;
      SceneObject& sense = runtime.createObject("Sense", &walker);
      SphereCollider& volume = sense.addComponent<SphereCollider>();
      volume.isTrigger = true;
      volume.radius = 4.0f;
      walkers.push_back(&walker);
    }

    for (int i = 0; i < 30; ++i) {
      SceneObject& shot = runtime.createObject("Shot");
      RigidBody& body = shot.addComponent<RigidBody>();
      body.useGravity = false;
      shot.addComponent<SphereCollider>().isTrigger = true;
      shot.find<SphereCollider>()->radius = 0.1f;
      projectiles.push_back(&body);
      // Launching looks the body up by index, so it has to be in projectiles first.
      launch(static_cast<int>(projectiles.size()) - 1);
    }
    for (int i = 0; i < 100; ++i) step();  // settle
  }

  static glm::vec3 walkerAt(int i, int step) {
    // Each step adds 0.01 rad on a 30 m circle, about 0.3 m or 15 m/s. The place depends only on
    // the walker and the step number, so every run repeats the same paths.
    float angle = 0.52f * i + 0.01f * step;
    return {30.0f * std::cos(angle) + 2.0f * i, 0.0f, 30.0f * std::sin(angle)};
  }

  void launch(int i) {
    RigidBody& body = *projectiles[static_cast<size_t>(i)];
    // The stepCount term shifts the starting angle, so a relaunched shot takes a new line. It
    // starts 40 m out and is aimed 0.3 rad off the centre, passing it by about 12 m.
    float a = 0.21f * i + 0.003f * stepCount;
    body.setPosition({40.0f * std::cos(a), 1.2f, 40.0f * std::sin(a)});
    body.setVelocity({-25.0f * std::cos(a + 0.3f), 0.0f, -25.0f * std::sin(a + 0.3f)});
  }

  void step() {
    ++stepCount;
    // Torque is cut from 8 m/s upwards, which keeps the bike circling instead of speeding up
    // without limit.
    rear->motorTorque = glm::length(bike->velocity()) < 8.0f ? 80.0f : 0.0f;
    for (size_t i = 0; i < walkers.size(); ++i)
      walkers[i]->transform().setPosition(walkerAt(static_cast<int>(i), stepCount));
    // Shots more than 60 m from the origin are sent off again before the step, which keeps all 30
    // in play.
    for (size_t i = 0; i < projectiles.size(); ++i)
      if (glm::length(projectiles[i]->position()) > 60.0f) launch(static_cast<int>(i));
    // The physics service is called directly here, not through runtime.frame, so the flag is
    // raised and lowered by hand around the call.
    runtime.time().inPhysicsStep = true;
    physics.onPhysicsStep(kStep);
    runtime.time().inPhysicsStep = false;
  }
};

void BM_ArenaPhysicsStep(benchmark::State& state) {
  Arena arena;
  size_t events = 0;
  for (auto _ : state) {
    arena.step();
    events += arena.physics.world().triggerEvents().size();
  }
  // The cast keeps the fraction: 50 events in 100 iterations give 0.5, where whole-number division
  // would give 0.
  state.counters["triggerEvents/step"] = benchmark::Counter(static_cast<double>(events) / state.iterations());
  state.counters["bikeSpeed"] = glm::length(arena.bike->velocity());
}
BENCHMARK(BM_ArenaPhysicsStep)->Unit(benchmark::kMicrosecond);

// The same world without the scene around it: Bullet plus our own step.
void BM_ArenaPhysicsStepSimulationOnly(benchmark::State& state) {
  Arena arena;
  // This bypasses Arena::step, so during timing no walker is moved, no shot is relaunched and the
  // motor torque is not updated.
  for (auto _ : state) arena.physics.world().step(kStep);
}
BENCHMARK(BM_ArenaPhysicsStepSimulationOnly)->Unit(benchmark::kMicrosecond);

// The arena's step with and without fast bodies swept along their paths (the
// 30 projectiles fly fast enough to be swept).
void BM_ArenaPhysicsStepSwept(benchmark::State& state) {
  Arena arena;
  // Set after construction, so the settling steps ran with the world's initial setting in both
  // cases. A shot at 25 m/s covers 0.5 m a step, five times its radius.
  arena.physics.world().setSweptBodies(state.range(0) == 1);
  for (auto _ : state) arena.step();
  state.SetLabel(state.range(0) == 1 ? "swept" : "not swept");
}
BENCHMARK(BM_ArenaPhysicsStepSwept)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// One projectile's look ahead: a 0.1 m sphere swept 1.2 m (60 m/s for a step) through the arena.
void BM_ProjectileSweep(benchmark::State& state) {
  Arena arena;
  arena.step();
  float x = -20.0f;
  for (auto _ : state) {
    benchmark::DoNotOptimize(arena.physics.sweepSphere({x, 1.0f, 0.0f}, {x + 1.2f, 1.0f, 0.3f}, 0.1f));
    // The start point moves on by 0.7 m each time and returns to -20 once past 20, so the average
    // covers many places, not one.
    x = x > 20.0f ? -20.0f : x + 0.7f;
  }
}
BENCHMARK(BM_ProjectileSweep)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace outrider
