// settings.json, as the start-up reads it and the services that take their
// values from it (physics, adverts).

#include "fuzz/FuzzFolder.h"
#include "platform/ads/AdSettings.h"
#include "platform/core/Runtime.h"
#include "platform/core/SceneDataError.h"
#include "platform/physics/PhysicsWorld.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace outrider;
  const auto& root = fuzz::assetsFolder();
  fuzz::writeFile(root / "settings.json", data, size);
  Runtime runtime(RuntimeConfig{root, {}, 1, true});
  try {
    const auto& settings = runtime.assets().settings();
    (void)AdSettings::from(settings);
    runtime.service<PhysicsWorld>();
  } catch (const SceneDataError&) {
  }
  return 0;
}
