// The store file: open whatever bytes are there, read, write and save as the
// game does. Opening never fails; a damaged file is moved aside.

#include <unistd.h>

#include "fuzz/FuzzFolder.h"
#include "platform/store/KeyValueStore.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace outrider;
  namespace fs = std::filesystem;
  static const fs::path folder = fuzz::assetsFolder() / "data";
  fs::remove_all(folder);
  fs::create_directories(folder);
  fuzz::writeFile(folder / KeyValueStore::kFileName, data, size);
  auto store = KeyValueStore::open(folder);
  (void)store->readInt("Highscore");
  (void)store->readString("selectedCharacter");
  store->writeInt("Highscore", 1);
  store->save();
  return 0;
}
