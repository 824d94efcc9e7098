// The bike's weapons in the weapon range, headless (game logic and physics,
// nothing drawn):
//   BM_RangeFrameIdle     a frame of the range with the weapons quiet, for comparison
//   BM_SustainedFire      a frame with all three weapons held and 20 targets in
//                         range; "objectsMade" counts scene objects made after
//                         the pools were warm (it should stay 0)
//   BM_MissileBlast       one missile going off among 50 loose bodies and 10 targets

#include <benchmark/benchmark.h>

#include <climits>
#include <filesystem>

#include "combat/ObjectPool.h"
#include "combat/PlayerShooting.h"
#include "combat/ProjectileExploding.h"
#include "combat/RangeTarget.h"
#include "platform/core/Runtime.h"
#include "platform/physics/Collider.h"

namespace outrider {
namespace {

constexpr float kFrame = 1.0f / 60.0f;
const std::filesystem::path kAssets = std::filesystem::path(OUTRIDER_SOURCE_DIR) / "assets";

// The range's 15 targets and 5 more boxes behind them, none of which ever breaks.
void loadRange(Runtime& runtime) {
  runtime.loadScene("WeaponRange");
  for (int i = 0; i < 5; ++i)
    runtime.copyTemplate("RangeBox", {-6.0f + 3.0f * i, 0.8f, 52.0f}, glm::quat(1, 0, 0, 0));
  runtime.frame(kFrame);  // first frames
  for (Component* component : runtime.components())
    if (auto* target = dynamic_cast<RangeTarget*>(component)) target->maxHealth = target->health = INT_MAX / 2;
}

PlayerShooting& guns(Runtime& runtime) { return *runtime.findByName("Motorbike")->find<PlayerShooting>(); }

void holdEverything(PlayerShooting& shooting) {
  shooting.SetShooting_Weapon1();
  shooting.SetShooting_Weapon2();  // asked again each frame: a volley whenever the pods are free
  shooting.SetShooting_Weapon3();
}

void BM_RangeFrameIdle(benchmark::State& state) {
  Runtime runtime(RuntimeConfig{kAssets, {}, 1, true});
  loadRange(runtime);
  for (auto _ : state) runtime.frame(kFrame);
}
BENCHMARK(BM_RangeFrameIdle)->Unit(benchmark::kMicrosecond)->Iterations(600);

void BM_SustainedFire(benchmark::State& state) {
  Runtime runtime(RuntimeConfig{kAssets, {}, 1, true});
  loadRange(runtime);
  PlayerShooting& shooting = guns(runtime);
  // Warm up: a few volleys, so every pool has seen the busiest moment.
  for (int i = 0; i < 600; ++i) {
    holdEverything(shooting);
    runtime.frame(kFrame);
  }
  const size_t warm = runtime.allObjects().size();
  for (auto _ : state) {
    holdEverything(shooting);
    runtime.frame(kFrame);
  }
  state.counters["objectsMade"] = static_cast<double>(runtime.allObjects().size() - warm);
  state.counters["objects"] = static_cast<double>(runtime.allObjects().size());
}
BENCHMARK(BM_SustainedFire)->Unit(benchmark::kMicrosecond)->Iterations(600);

void BM_MissileBlast(benchmark::State& state) {
  Runtime runtime(RuntimeConfig{kAssets, {}, 1, true});
  runtime.loadScene("WeaponRange");
  const glm::vec3 centre(60.0f, 1.0f, 120.0f);  // an empty corner of the field
  for (int i = 0; i < 50; ++i) {
    const float angle = 0.7f * i, reach = 1.0f + 0.08f * i;
    runtime.copyTemplate("LooseCrate", centre + glm::vec3(reach * std::cos(angle), -0.55f + 0.9f * (i % 3),
                                                          reach * std::sin(angle)),
                         glm::quat(1, 0, 0, 0));
  }
  for (int i = 0; i < 10; ++i)
    runtime.copyTemplate("RangeBox", centre + glm::vec3(4.0f * std::cos(0.63f * i), 0.0f, 4.0f * std::sin(0.63f * i)),
                         glm::quat(1, 0, 0, 0));
  runtime.frame(kFrame);
  SceneObject& bike = *runtime.findByName("Motorbike");
  ObjectPool& missiles = *bike.findDescendant("Pools/MissilePool")->find<ObjectPool>();
  ObjectPool& explosions = *bike.findDescendant("Pools/ExplosionPool")->find<ObjectPool>();
  ObjectPool& sparks = *bike.findDescendant("Pools/HitSparksPool")->find<ObjectPool>();
  Collider& ground = *runtime.findByPath("Ground/Field")->find<Collider>();
  for (auto _ : state) {
    state.PauseTiming();
    // Last blast's effects back in their pools with their hides cancelled, as
    // the frames between two blasts would leave them.
    for (ObjectPool* pool : {&explosions, &sparks})
      for (auto& entry : pool->pooledObjects) {
        entry->setShown(false);
        for (const auto& component : entry->components()) component->cancelAllCalls();
      }
    runtime.scheduler().runDue(runtime.time().scaledTime);  // drops the cancelled calls, as a frame does
    SceneObject& missile = *missiles.GetObject();
    missile.transform().setPosition(centre);
    missile.setShown(true);
    auto& flight = *missile.find<ProjectileExploding>();
    flight.Launch(&explosions, &sparks, glm::vec3(0.0f));
    state.ResumeTiming();
    flight.onVolumeEnter(ground);
  }
}
BENCHMARK(BM_MissileBlast)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace outrider
