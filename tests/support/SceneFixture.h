#pragma once
// A headless runtime over a throw-away assets folder, for tests that write
// their scenes and templates inline and step the clock by hand.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <stdexcept>
#include <string>

#include "platform/core/Runtime.h"
#include "tests/support/TempFolder.h"

namespace outrider::testing {

class SceneFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    std::filesystem::create_directories(root_ / "scenes");
    std::filesystem::create_directories(root_ / "templates");
    runtime_ = std::make_unique<Runtime>(RuntimeConfig{root_, root_ / "data", 7, true});
  }
  void TearDown() override { runtime_.reset(); }

  void writeScene(const std::string& name, const std::string& json) { write(root_ / "scenes" / (name + ".json"), json); }
  void writeTemplate(const std::string& name, const std::string& json) {
    write(root_ / "templates" / (name + ".json"), json);
  }
  static void write(const std::filesystem::path& path, const std::string& text) { std::ofstream(path) << text; }
  // Writes the scene "Test" and loads it.
  void loadScene(const std::string& json) {
    writeScene("Test", json);
    runtime_->loadScene("Test");
  }
  void frames(int count, float seconds = 1.0f / 60.0f) {
    for (int i = 0; i < count; ++i) runtime_->frame(seconds);
  }
  Runtime& runtime() { return *runtime_; }

  // The component of type C on the object at this path (or of this name).
  template <class C>
  C& component(const std::string& pathOrName) {
    SceneObject* object = runtime_->findByPath(pathOrName);
    if (!object) object = runtime_->findByName(pathOrName);
    if (!object) throw std::runtime_error("no object " + pathOrName);
    C* found = object->find<C>();
    if (!found) throw std::runtime_error("no such component on " + pathOrName);
    return *found;
  }

  TempFolder folder_;
  std::filesystem::path root_ = folder_.path();
  std::unique_ptr<Runtime> runtime_;
};

}  // namespace outrider::testing
