#pragma once
// A runtime over a throw-away assets folder, and a component that writes down
// the trigger callbacks it gets.

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/core/Runtime.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/RigidBody.h"
#include "tests/support/TempFolder.h"

namespace outrider::testing {

// Records "enter:Other" / "stay:Other" into the shared journal, tagged with its own object's name.
class VolumeProbe : public Component {
 public:
  void onVolumeEnter(Collider& other) override;
  void onVolumeStay(Collider& other) override;
  static std::vector<std::string>& journal();
};

class PhysicsScene : public ::testing::Test {
 protected:
  void SetUp() override {
    VolumeProbe::journal().clear();
    std::filesystem::create_directories(root_ / "scenes");
    std::filesystem::create_directories(root_ / "templates");
  }
  void TearDown() override { runtime_.reset(); }
  void writeSettings(const std::string& json) { std::ofstream(root_ / "settings.json") << json; }
  void load(const std::string& objectsJson) {
    std::ofstream(root_ / "scenes" / "Test.json") << R"({"objects": )" << objectsJson << "}";
    runtime_ = std::make_unique<Runtime>(RuntimeConfig{root_, root_ / "data", 7, true});
    runtime_->loadScene("Test");
  }
  // Frames of one physics step each.
  void steps(int count) {
    for (int i = 0; i < count; ++i) runtime_->frame(runtime_->time().fixedStep);
  }
  Runtime& runtime() { return *runtime_; }
  PhysicsWorld& physics() { return runtime_->service<PhysicsWorld>(); }
  SceneObject& object(const std::string& path) {
    SceneObject* found = runtime_->findByPath(path);
    EXPECT_NE(found, nullptr) << path;
    return *found;
  }
  template <class T>
  T& component(const std::string& path) {
    T* found = object(path).find<T>();
    EXPECT_NE(found, nullptr) << path;
    return *found;
  }
  std::vector<std::string> takeJournal() {
    auto taken = VolumeProbe::journal();
    VolumeProbe::journal().clear();
    return taken;
  }

  TempFolder folder_{"outrider-physics-"};
  std::filesystem::path root_ = folder_.path();
  std::unique_ptr<Runtime> runtime_;
};

// A 40 x 1 x 40 static ground whose top is at y = 0.
inline const char* kGround =
    R"({"name": "Ground", "position": [0, -0.5, 0], "components": [{"type": "BoxCollider", "size": [40, 1, 40]}]})";

}  // namespace outrider::testing
