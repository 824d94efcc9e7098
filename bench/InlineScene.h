#pragma once
// A scene written by the benchmark itself, in a throw-away assets folder,
// loaded headless with its first frame run.

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "platform/core/Runtime.h"
#include "tests/support/TempFolder.h"

namespace outrider {

class InlineScene {
 public:
  InlineScene(const std::string& name, const std::string& json) : root_("outrider-bench-" + name + "-") {
    std::filesystem::create_directories(root_.file("scenes"));
    std::ofstream(root_.file("scenes") / (name + ".json")) << json;
    runtime_ = std::make_unique<Runtime>(RuntimeConfig{root_.path(), root_.file("data"), 1, true});
    runtime_->loadScene(name);
    runtime_->frame(1.0f / 60.0f);
  }
  Runtime& runtime() { return *runtime_; }

 private:
  testing::TempFolder root_;
  std::unique_ptr<Runtime> runtime_;
};

}  // namespace outrider
