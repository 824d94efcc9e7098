// Animation: one animate step of a fight's worth of characters, each a state
// machine cross-fading between looping clips on a dozen joints, and a rider
// whose four limbs are pinned by IK every frame.

#include <benchmark/benchmark.h>

#include <nlohmann/json.hpp>

#include "platform/animation/AnimationStateMachine.h"
#include "platform/animation/AnimationSystem.h"
#include "platform/core/Runtime.h"
#include "platform/core/SceneObject.h"
#include "tests/support/TempFolder.h"

namespace outrider {
namespace {

// Walk and Strike each move 12 joints; "Walking" switches between them.
nlohmann::json characterAnimations() {
  // Walk's first and last keys hold the same rotation, so its loop wraps without a jump. Strike
  // starts and ends at zero rotation, with its last key at 0.8, the clip's length.
  nlohmann::json walk = {{"name", "Walk"}, {"loop", true}, {"length", 1.0}, {"tracks", nlohmann::json::array()}};
  nlohmann::json strike = {{"name", "Strike"}, {"length", 0.8}, {"tracks", nlohmann::json::array()}};
  // The track names must match the joints that BM_Animate64Characters creates under each
  // character, Joint0 to Joint11.
  for (int j = 0; j < 12; ++j) {
    std::string joint = "Joint" + std::to_string(j);
    walk["tracks"].push_back({{"object", joint}, {"property", "rotation"},
                              {"keys", {{0, {20, 0, 0}}, {0.5, {-20, 0, 5}}, {1, {20, 0, 0}}}}});
    strike["tracks"].push_back({{"object", joint}, {"property", "rotation"},
                                {"keys", {{0, {0, 0, 0}}, {0.3, {-80, 10, 0}}, {0.8, {0, 0, 0}}}}});
  }
  // In nlohmann's brace lists, a list made up only of pairs that start with a string becomes an
  // object, and other lists become arrays. The extra braces round a lone parameter, layer,
  // transition or condition therefore make it an array of one, so keep them when editing.
  return {{"parameters", {{{"name", "Walking"}, {"type", "bool"}, {"initial", true}}}},
          {"clips", {walk, strike}},
          {"layers",
           {{{"states",
              {{{"name", "Walk"},
                {"clip", "Walk"},
                {"transitions", {{{"to", "Strike"}, {"duration", 0.2}, {"when", {{{"parameter", "Walking"}, {"equals", false}}}}}}}},
               {{"name", "Strike"},
                {"clip", "Strike"},
                {"tag", "Attack"},
                {"transitions", {{{"to", "Walk"}, {"duration", 0.2}, {"when", {{{"parameter", "Walking"}, {"equals", true}}}}}}}}}}}}}};
}

void BM_Animate64Characters(benchmark::State& state) {
  const testing::TempFolder data("outrider-bench-animation-");
  Runtime runtime(RuntimeConfig{OUTRIDER_SOURCE_DIR "/assets", data.path(), 1, true});
  AnimationSystem& system = runtime.service<AnimationSystem>();
  // All 64 machines are given this one set, so the clips are added to the library once.
  auto set = system.library().add("Character", characterAnimations());
  std::vector<AnimationStateMachine*> machines;
  for (int i = 0; i < 64; ++i) {
    SceneObject& root = runtime.createObject("Enemy" + std::to_string(i));
    // Joint names repeat from one character to the next but are unique under each root. In all
    // there are 64 * 13 = 832 objects.
    for (int j = 0; j < 12; ++j) runtime.createObject("Joint" + std::to_string(j), &root);
    auto& machine = root.addComponent<AnimationStateMachine>();
    machine.setAnimations(set);
    machines.push_back(&machine);
  }
  // The index offset spreads the switches out: machines 0, 30 and 60 flip on frame 0, machines 29
  // and 59 on frame 1. Two or three flip per frame, and a 0.2 s fade lasts 12 of the 30 frames
  // between flips, so some characters are always blending once the run is under way.
  long frame = 0;
  for (auto _ : state) {
    // Every character changes its mind twice a second, staggered.
    for (size_t i = 0; i < machines.size(); ++i)
      if ((frame + static_cast<long>(i)) % 30 == 0) machines[i]->setBool("Walking", !machines[i]->getBool("Walking"));
    // Calling the system directly, not runtime.frame, keeps physics and the rest of the frame out
    // of the timing.
    system.onAnimate(1.0f / 60.0f);
    ++frame;
  }
}
BENCHMARK(BM_Animate64Characters);

void BM_AnimateRiderWithFourLimbIk(benchmark::State& state) {
  const testing::TempFolder data("outrider-bench-animation-");
  Runtime runtime(RuntimeConfig{OUTRIDER_SOURCE_DIR "/assets", data.path(), 1, true});
  AnimationSystem& system = runtime.service<AnimationSystem>();
  SceneObject& rider = runtime.createObject("Rider");
  const char* limbs[] = {"ArmL", "ArmR", "LegL", "LegR"};
  for (const char* limb : limbs) {
    SceneObject& upper = runtime.createObject(limb, &rider);
    upper.transform().setLocalPosition({0, 1.4f, 0});
    SceneObject& middle = runtime.createObject("Mid", &upper);
    // The small offset back here and forward again at End leaves the limb slightly bent, so its
    // three joints define a plane. End hangs 0.6 straight below the upper joint.
    middle.transform().setLocalPosition({0, -0.3f, -0.02f});
    runtime.createObject("End", &middle).transform().setLocalPosition({0, -0.3f, 0.02f});
  }
  auto& machine = rider.addComponent<AnimationStateMachine>();
  // The single state names no clip, so the IK goals provide the movement. Each path must match the
  // object names built above.
  machine.setAnimations(system.library().add("Rider", nlohmann::json::parse(R"({
    "layers": [{"states": [{"name": "Ride"}]}],
    "ik": {"leftHand": "ArmL/Mid/End", "rightHand": "ArmR/Mid/End", "leftFoot": "LegL/Mid/End", "rightFoot": "LegR/Mid/End"}})")));
  float t = 0.0f;
  // The pass captures t by reference, which is how the loop's new time reaches it. Measured from
  // the upper joint at height 1.4, a goal is at most sqrt(0.2² + 0.4² + 0.3²), about 0.54, away,
  // within the limb's 0.6 reach. Adding g puts the four limbs out of step.
  machine.addIkPass(machine, [&](AnimationStateMachine& m) {
    for (int g = 0; g < kIkGoalCount; ++g) {
      auto goal = static_cast<IkGoal>(g);
      m.setIkPositionWeight(goal, 1.0f);
      m.setIkRotationWeight(goal, 1.0f);
      m.setIkPosition(goal, {0.2f * std::sin(t + g), 1.0f, 0.3f});
      m.setIkRotation(goal, glm::quat(1, 0, 0, 0));
    }
  });
  for (auto _ : state) {
    t += 1.0f / 60.0f;
    system.onAnimate(1.0f / 60.0f);
  }
}
BENCHMARK(BM_AnimateRiderWithFourLimbIk);

}  // namespace
}  // namespace outrider
