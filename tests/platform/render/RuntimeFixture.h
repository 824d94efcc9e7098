#pragma once
// A runtime on a throw-away assets folder, for scenes written inline.

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "platform/core/Runtime.h"

namespace outrider::testing {

class RuntimeTest : public ::testing::Test {
 protected:
  void SetUp() override {
    root_ = std::filesystem::temp_directory_path() /
            ("outrider-render-" + std::to_string(::getpid()) + "-" +
             ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::create_directories(root_ / "scenes");
    std::filesystem::create_directories(root_ / "templates");
    runtime_ = std::make_unique<Runtime>(RuntimeConfig{root_, root_ / "data", 7, true});
  }
  void TearDown() override {
    runtime_.reset();
    std::filesystem::remove_all(root_);
  }
  void load(const std::string& json) {
    std::ofstream(root_ / "scenes" / "Test.json") << json;
    runtime_->loadScene("Test");
  }
  void frames(int count) {
    for (int i = 0; i < count; ++i) runtime_->frame(1.0f / 60.0f);
  }
  Runtime& runtime() { return *runtime_; }
  template <class T>
  T& on(const std::string& path) {
    SceneObject* object = runtime_->findByPath(path);
    EXPECT_NE(object, nullptr) << path;
    T* found = object ? object->getComponent<T>() : nullptr;
    EXPECT_NE(found, nullptr) << path;
    return *found;
  }

  std::filesystem::path root_;
  std::unique_ptr<Runtime> runtime_;
};

}  // namespace outrider::testing
