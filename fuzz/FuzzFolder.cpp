#include "fuzz/FuzzFolder.h"

#include <unistd.h>

#include <cstdlib>
#include <fstream>

namespace outrider::fuzz {

namespace {

std::filesystem::path makeFolder() {
  namespace fs = std::filesystem;
  // Nothing of the game's output matters here: no sound, no display.
  setenv("SDL_VIDEODRIVER", "offscreen", 0);
  setenv("ALSOFT_DRIVERS", "null", 0);
  const fs::path source = fs::path(OUTRIDER_SOURCE_DIR) / "assets";
  const fs::path root = fs::temp_directory_path() / ("outrider-fuzz-" + std::to_string(::getpid()));
  fs::remove_all(root);
  for (const char* folder : {"scenes", "templates", "animations"}) {
    fs::create_directories(root / folder);
    if (!fs::is_directory(source / folder)) continue;
    for (const auto& entry : fs::directory_iterator(source / folder))
      fs::create_symlink(entry.path(), root / folder / entry.path().filename());
  }
  return root;
}

struct Folder {
  std::filesystem::path root = makeFolder();
  ~Folder() {
    std::error_code ec;
    std::filesystem::remove_all(root, ec);
  }
};

}  // namespace

const std::filesystem::path& assetsFolder() {
  static Folder folder;
  return folder.root;
}

void writeFile(const std::filesystem::path& path, const std::uint8_t* data, std::size_t size) {
  std::filesystem::remove(path);  // never through a link into the real assets
  std::ofstream out(path, std::ios::binary);
  out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
}

void writeFile(const std::filesystem::path& path, std::string_view text) {
  writeFile(path, reinterpret_cast<const std::uint8_t*>(text.data()), text.size());
}

}  // namespace outrider::fuzz
