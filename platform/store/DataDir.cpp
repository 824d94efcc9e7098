/*
 * Finds the per-user data folder from the environment, falling back to the system's user database
 * for the home folder when HOME is unset or empty.
 */
#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <vector>

#include "platform/store/KeyValueStore.h"

namespace outrider {

std::filesystem::path defaultDataDir() {
  // Relative values are to be ignored by the XDG rules.
  const char* xdg = std::getenv("XDG_DATA_HOME");
  if (xdg && std::filesystem::path(xdg).is_absolute()) return std::filesystem::path(xdg) / "outrider";

  std::filesystem::path home;
  if (const char* env = std::getenv("HOME"); env && *env) {
    home = env;
  } else {
    std::vector<char> buffer(16384);
    passwd entry{};
    passwd* found = nullptr;
    // pw_dir points into buffer, so it is copied into home before buffer goes away.
    if (getpwuid_r(getuid(), &entry, buffer.data(), buffer.size(), &found) == 0 && found && found->pw_dir)
      home = found->pw_dir;
  }
  if (home.empty()) return {};
  return home / ".local" / "share" / "outrider";
}

}  // namespace outrider
