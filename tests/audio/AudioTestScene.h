#pragma once
// A headless runtime over a throw-away assets folder; sounds play silently on
// the frame clock, so tests can count frames.

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "platform/core/Runtime.h"

namespace outrider::testing {

class AudioTestScene : public ::testing::Test {
 protected:
  void SetUp() override {
    root_ = std::filesystem::temp_directory_path() /
            ("outrider-game-audio-" + std::to_string(::getpid()) + "-" +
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
  void frames(int count) {
    for (int i = 0; i < count; ++i) runtime_->frame(1.0f / 60.0f);
  }
  Runtime& runtime() { return *runtime_; }
  template <class C>
  C& component(const std::string& path) {
    SceneObject* object = runtime_->findByPath(path);
    if (!object) throw std::runtime_error("no object " + path);
    C* found = object->getComponent<C>();
    if (!found) throw std::runtime_error("no such component on " + path);
    return *found;
  }

  std::filesystem::path root_;
  std::unique_ptr<Runtime> runtime_;
};

}  // namespace outrider::testing
