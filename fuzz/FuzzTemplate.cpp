// Template files: a scene that holds one copy of the template under test, then a
// copy made during play, as pools and spawners do.

#include "fuzz/FuzzFolder.h"
#include "platform/core/Runtime.h"
#include "platform/core/SceneDataError.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace outrider;
  const auto& root = fuzz::assetsFolder();
  static const bool sceneWritten = [&] {
    fuzz::writeFile(root / "scenes" / "HoldsFuzzed.json", R"({"objects": [{"template": "Fuzzed"}]})");
    return true;
  }();
  (void)sceneWritten;
  fuzz::writeFile(root / "templates" / "Fuzzed.json", data, size);
  Runtime runtime(RuntimeConfig{root, {}, 1, true});
  try {
    runtime.loadScene("HoldsFuzzed");
    runtime.frame(1.0f / 60.0f);
    runtime.copyTemplate("Fuzzed", glm::vec3(0.0f), glm::quat(1.0f, 0.0f, 0.0f, 0.0f), nullptr);
    runtime.frame(1.0f / 60.0f);
  } catch (const SceneDataError&) {
  }
  return 0;
}
