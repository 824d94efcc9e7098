// Animation files, read as the library reads them.

#include "fuzz/FuzzFolder.h"
#include "platform/animation/AnimationLibrary.h"
#include "platform/core/Assets.h"
#include "platform/core/SceneDataError.h"

// The library loads by name, so the input must first become a file. Building Assets and the
// library anew keeps one input's cached result from answering for the next.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace outrider;
  const auto& root = fuzz::assetsFolder();
  fuzz::writeFile(root / "animations" / "Fuzzed.json", data, size);
  Assets assets(root);
  AnimationLibrary library(assets);
  try {
    library.get("Fuzzed");
  } catch (const SceneDataError&) {
  }
  return 0;
}
