#pragma once
// A throw-away assets folder and a runtime for the bike's component tests.

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "platform/core/Runtime.h"

namespace outrider::testing {

class BikeFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    root_ = std::filesystem::temp_directory_path() /
            ("outrider-bike-" + std::to_string(::getpid()) + "-" +
             ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::remove_all(root_);
    std::filesystem::create_directories(root_ / "scenes");
    std::filesystem::create_directories(root_ / "templates");
    runtime_ = std::make_unique<Runtime>(RuntimeConfig{root_, root_ / "data", 7, true});
  }
  void TearDown() override {
    runtime_.reset();
    std::filesystem::remove_all(root_);
  }
  // The game's own bike template and its rider's animation, for scenes that hold the bike.
  void useGameBike() {
    const std::filesystem::path assets = std::filesystem::path(OUTRIDER_SOURCE_DIR) / "assets";
    std::filesystem::create_directories(root_ / "animations");
    std::filesystem::copy_file(assets / "templates" / "Motorbike.json", root_ / "templates" / "Motorbike.json");
    std::filesystem::copy_file(assets / "animations" / "Rider.json", root_ / "animations" / "Rider.json");
  }
  void loadScene(const std::string& json) {
    std::ofstream(root_ / "scenes" / "Test.json") << json;
    runtime_->loadScene("Test");
  }
  void frames(int count, float seconds = 1.0f / 60.0f) {
    for (int i = 0; i < count; ++i) runtime_->frame(seconds);
  }
  Runtime& runtime() { return *runtime_; }
  template <class T>
  T& component(const std::string& objectName) {
    SceneObject* object = runtime_->findByName(objectName);
    if (!object) throw std::runtime_error("no object " + objectName);
    T* found = object->getComponent<T>();
    if (!found) throw std::runtime_error("no component on " + objectName);
    return *found;
  }

  std::filesystem::path root_;
  std::unique_ptr<Runtime> runtime_;
};

}  // namespace outrider::testing
