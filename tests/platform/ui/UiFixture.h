/*
 * Drives the interface from inline scenes and records what reaches it as text. A test passes JSON
 * to load(), queues input with pointer() and advances the runtime with frames(); probes in the
 * scene then append lines to the shared journal, which the test compares. The journal and the
 * offscreen display live as long as the program, while the runtime and its folder are made anew
 * for each test.
 */
#pragma once
// A runtime on a throw-away assets folder with the interface service, and a
// probe component that writes every pointer event it gets into one journal.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Runtime.h"
#include "platform/core/SceneObject.h"
#include "platform/input/InputService.h"
#include "platform/render/Display.h"
#include "platform/render/Renderer.h"
#include "platform/ui/UiService.h"
#include "tests/support/TempFolder.h"

namespace outrider::testing {

// One 640x360 offscreen GL display per test program (contexts are slow to make).
inline Display& offscreen() {
  static std::unique_ptr<Display> display = [] {
    DisplayOptions options;
    options.mode = DisplayMode::Offscreen;
    options.width = 640;
    options.height = 360;
    std::string error;
    auto d = Display::open(options, &error);
    if (!d) ADD_FAILURE() << error;
    return d;
  }();
  return *display;
}

// "A down 1", "A click", ...: what happened, in order.
std::vector<std::string>& journal();

class PointerProbe : public Component {
 public:
  void onPointerDown(const PointerEvent& e) override { note("down", e); }
  void onPointerUp(const PointerEvent& e) override { note("up", e); }
  void onPointerEnter(const PointerEvent& e) override { note("enter", e); }
  void onPointerLeave(const PointerEvent& e) override { note("leave", e); }
  void Clicked() { journal().push_back(object().name() + " click"); }
  void Took(int value) { journal().push_back(object().name() + " took " + std::to_string(value)); }
  // Writes the object's path, not just its name, and a null argument becomes "A took null".
  void TookObject(SceneObject* value) { journal().push_back(object().name() + " took " + (value ? value->path() : "null")); }
  // std::to_string prints six decimals, so 0.5 is recorded as "A value 0.500000".
  void TookValue(float value) { journal().push_back(object().name() + " value " + std::to_string(value)); }

  // A copy of the latest event from the four pointer handlers, for fields the journal line leaves
  // out; the operations do not touch it.
  PointerEvent last;

 private:
  void note(const char* what, const PointerEvent& e) {
    last = e;
    journal().push_back(object().name() + " " + what + " " + std::to_string(e.pointerId));
  }
};

class UiTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The journal is static, so lines from an earlier test in the same program would otherwise
    // remain.
    journal().clear();
    // std::ofstream does not create missing folders, so load() depends on this one being here
    // first.
    std::filesystem::create_directories(root_ / "scenes");
    std::filesystem::create_directories(root_ / "templates");
    runtime_ = std::make_unique<Runtime>(RuntimeConfig{root_, root_ / "data", 7, true});
    runtime_->events().keepInMemory(true);
  }
  void TearDown() override { runtime_.reset(); }
  void load(const std::string& json, const std::string& name = "Test") {
    // The temporary stream closes at the end of this statement, so the whole file is on disk
    // before loadScene reads it.
    std::ofstream(root_ / "scenes" / (name + ".json")) << json;
    runtime_->loadScene(name);
  }
  void frames(int count = 1) {
    for (int i = 0; i < count; ++i) runtime_->frame(1.0f / 60.0f);
  }
  Runtime& runtime() { return *runtime_; }
  UiService& ui() { return runtime_->service<UiService>(); }
  InputService& input() { return runtime_->service<InputService>(); }
  Renderer& renderer() { return runtime_->service<Renderer>(); }
  SceneObject& object(const std::string& path) {
    // A path match wins; the name is tried only when no object has that path.
    SceneObject* found = runtime_->findByPath(path);
    if (!found) found = runtime_->findByName(path);
    EXPECT_NE(found, nullptr) << path;
    return *found;
  }
  // A pointer action at reference coordinates on a 1280x720 screen.
  void pointer(PointerPhase phase, int id, glm::vec2 at) {
    input().queue(PointerInput{phase, id, ui().screen().toScreen(at)});
  }

  // Declaration order matters: root_ is initialised from folder_, and members are destroyed in
  // reverse, so the runtime goes before its folder.
  TempFolder folder_{"outrider-ui-"};
  std::filesystem::path root_ = folder_.path();
  std::unique_ptr<Runtime> runtime_;
};

// Joined for readable failures.
inline std::string joined(const std::vector<std::string>& lines) {
  std::string out;
  for (const auto& line : lines) out += (out.empty() ? "" : " | ") + line;
  return out;
}

}  // namespace outrider::testing
