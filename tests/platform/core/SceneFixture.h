#pragma once
// A throw-away assets folder for scene and template files written by a test.

#include <filesystem>
#include <fstream>
#include <string>

#include <gtest/gtest.h>

#include "TestComponents.h"

namespace outrider::testing {

class SceneFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    journal().clear();
    root_ = std::filesystem::temp_directory_path() /
            ("outrider-test-" + std::to_string(::getpid()) + "-" +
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
  void writeScene(const std::string& name, const std::string& json) { write(root_ / "scenes" / (name + ".json"), json); }
  void writeTemplate(const std::string& name, const std::string& json) {
    write(root_ / "templates" / (name + ".json"), json);
  }
  static void write(const std::filesystem::path& path, const std::string& text) { std::ofstream(path) << text; }
  void frames(int count, float seconds = 1.0f / 60.0f) {
    for (int i = 0; i < count; ++i) runtime_->frame(seconds);
  }
  Runtime& runtime() { return *runtime_; }

  std::filesystem::path root_;
  std::unique_ptr<Runtime> runtime_;
};

}  // namespace outrider::testing
