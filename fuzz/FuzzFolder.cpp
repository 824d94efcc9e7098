#include "fuzz/FuzzFolder.h"

#include <cstdlib>
#include <fstream>

#include "tests/support/TempFolder.h"

namespace outrider::fuzz {

namespace {

// The real scenes, templates and animations linked into a fresh folder.
struct Folder {
  testing::TempFolder root{"outrider-fuzz-"};
  Folder() {
    namespace fs = std::filesystem;
    // Nothing of the game's output matters here: no sound, no display.
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    setenv("ALSOFT_DRIVERS", "null", 0);
    const fs::path source = fs::path(OUTRIDER_SOURCE_DIR) / "assets";
    for (const char* folder : {"scenes", "templates", "animations"}) {
      fs::create_directories(root.file(folder));
      if (!fs::is_directory(source / folder)) continue;
      for (const auto& entry : fs::directory_iterator(source / folder))
        fs::create_symlink(entry.path(), root.file(folder) / entry.path().filename());
    }
  }
};

}  // namespace

const std::filesystem::path& assetsFolder() {
  static Folder folder;
  return folder.root.path();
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
