// Scene files: load one and play a few frames; bad data may only end in a SceneDataError.

#include "fuzz/FuzzFolder.h"
#include "platform/core/Runtime.h"
#include "platform/core/SceneDataError.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace outrider;
  const auto& root = fuzz::assetsFolder();
  fuzz::writeFile(root / "scenes" / "Fuzzed.json", data, size);
  Runtime runtime(RuntimeConfig{root, {}, 1, true});
  try {
    runtime.loadScene("Fuzzed");
    for (int i = 0; i < 3; ++i) runtime.frame(1.0f / 60.0f);
  } catch (const SceneDataError&) {
  }
  return 0;
}
