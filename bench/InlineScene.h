#pragma once
// A scene written by the benchmark itself, in a throw-away assets folder,
// loaded headless with its first frame run.

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "platform/core/Runtime.h"

namespace outrider {

class InlineScene {
 public:
  InlineScene(const std::string& name, const std::string& json) {
    root_ = std::filesystem::temp_directory_path() / ("outrider-bench-" + name + "-" + std::to_string(::getpid()));
    std::filesystem::create_directories(root_ / "scenes");
    std::ofstream(root_ / "scenes" / (name + ".json")) << json;
    runtime_ = std::make_unique<Runtime>(RuntimeConfig{root_, root_ / "data", 1, true});
    runtime_->loadScene(name);
    runtime_->frame(1.0f / 60.0f);
  }
  ~InlineScene() {
    runtime_.reset();
    std::filesystem::remove_all(root_);
  }
  InlineScene(const InlineScene&) = delete;
  InlineScene& operator=(const InlineScene&) = delete;
  Runtime& runtime() { return *runtime_; }

 private:
  std::filesystem::path root_;
  std::unique_ptr<Runtime> runtime_;
};

}  // namespace outrider
