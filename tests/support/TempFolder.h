#pragma once
// A fresh folder of its own under the temporary folder ($TMPDIR), removed with
// all it holds when it goes out of scope: also when a test fails or throws, so
// run after run leaves nothing behind. The system picks the name, so tests and
// processes running side by side never share one.
// OUTRIDER_KEEP_TEMP=1 keeps every folder (and names it on stderr) to look into
// what a test left there.

#include <stdlib.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <system_error>

namespace outrider::testing {

class TempFolder {
 public:
  // The folder's name starts with prefix: it tells whose folder a stray one was.
  explicit TempFolder(const std::string& prefix = "outrider-test-") {
    std::string pattern = (std::filesystem::temp_directory_path() / (prefix + "XXXXXX")).string();
    if (!mkdtemp(pattern.data()))
      throw std::runtime_error("cannot make a temporary folder " + pattern + ": " + std::strerror(errno));
    path_ = pattern;
  }
  ~TempFolder() {
    const char* keep = std::getenv("OUTRIDER_KEEP_TEMP");
    if (keep && *keep && std::string(keep) != "0") {
      std::fprintf(stderr, "kept %s\n", path_.c_str());
      return;
    }
    std::error_code ignored;  // a destructor has no one to tell; the run's own check names what is left
    std::filesystem::remove_all(path_, ignored);
  }
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;

  const std::filesystem::path& path() const { return path_; }
  std::filesystem::path file(const std::string& name) const { return path_ / name; }

 private:
  std::filesystem::path path_;
};

}  // namespace outrider::testing
