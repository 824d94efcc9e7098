#pragma once
// A throw-away assets folder for animation files and scenes, a runtime that
// keeps its event log in memory, and a component that records the operations
// clip events call on it.

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/animation/AnimationStateMachine.h"
#include "platform/animation/AnimationSystem.h"
#include "platform/animation/ClipPlayer.h"
#include "platform/core/ComponentDefinition.h"
#include "platform/core/Runtime.h"
#include "tests/support/TempFolder.h"

namespace outrider::testing {

class CallRecorder : public Component {
 public:
  std::vector<std::string> calls;
  void Ping() { calls.push_back("Ping"); }
  void Note(int value) { calls.push_back("Note " + std::to_string(value)); }
  void Say(const std::string& text) { calls.push_back("Say " + text); }
};

class AnimationFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    for (const char* folder : {"scenes", "templates", "animations"}) std::filesystem::create_directories(root_ / folder);
    runtime_ = std::make_unique<Runtime>(RuntimeConfig{root_, root_ / "data", 7, true});
    runtime_->events().keepInMemory(true);
  }
  void TearDown() override { runtime_.reset(); }

  void writeAnimation(const std::string& name, const std::string& json) {
    std::ofstream(root_ / "animations" / (name + ".json")) << json;
  }
  void writeScene(const std::string& name, const std::string& json) {
    std::ofstream(root_ / "scenes" / (name + ".json")) << json;
  }
  // A set made in code, without a file.
  std::shared_ptr<const AnimationSet> animationSet(const std::string& json, const std::string& name = "Test") {
    return runtime().service<AnimationSystem>().library().add(name, nlohmann::json::parse(json));
  }
  // An object with a child "Part" (and whatever else the test adds) carrying a machine.
  AnimationStateMachine& machineOn(SceneObject& object, const std::string& json) {
    auto& machine = object.addComponent<AnimationStateMachine>();
    machine.setAnimations(animationSet(json, object.name()));
    return machine;
  }

  // Frames of 1/60 s by default; `seconds` total when given.
  void frames(int count, float seconds = 1.0f / 60.0f) {
    for (int i = 0; i < count; ++i) runtime_->frame(seconds);
  }
  void run(float seconds, float step = 1.0f / 60.0f) {
    int count = static_cast<int>(seconds / step + 0.5f);
    frames(count, step);
  }
  Runtime& runtime() { return *runtime_; }

  TempFolder folder_{"outrider-anim-"};
  std::filesystem::path root_ = folder_.path();
  std::unique_ptr<Runtime> runtime_;
};

}  // namespace outrider::testing
