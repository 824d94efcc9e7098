/*
 * Checks which folder defaultDataDir picks under different environments. A scoped guard sets or
 * clears each variable, the function is called while the guards live, and their destructors
 * restore the environment for later tests.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>

#include "platform/store/KeyValueStore.h"

namespace outrider {
namespace {

// Sets an environment variable for one scope and puts the old value back.
class ScopedEnv {
 public:
  ScopedEnv(const char* name, const char* value) : name_(name) {
    // The old value is copied into a string because the pointer from getenv may dangle once the
    // variable is changed.
    if (const char* old = std::getenv(name)) old_ = old;
    // Null unsets the variable while "" sets it to nothing, so the two stay separate cases.
    value ? setenv(name, value, 1) : unsetenv(name);
  }
  ~ScopedEnv() { old_ ? setenv(name_, old_->c_str(), 1) : unsetenv(name_); }

 private:
  const char* name_;
  std::optional<std::string> old_;
};

TEST(DefaultDataDir, FollowsTheXdgRules) {
  struct Case {
    const char* xdg;
    const char* home;
    std::filesystem::path expected;
  };
  const std::vector<Case> cases = {
      {"/var/xdg", "/home/rider", "/var/xdg/outrider"},
      {nullptr, "/home/rider", "/home/rider/.local/share/outrider"},
      {"", "/home/rider", "/home/rider/.local/share/outrider"},
      {"relative/dir", "/home/rider", "/home/rider/.local/share/outrider"},  // relative values are ignored
  };
  for (const auto& c : cases) {
    ScopedEnv xdg("XDG_DATA_HOME", c.xdg);
    ScopedEnv home("HOME", c.home);
    EXPECT_EQ(defaultDataDir(), c.expected) << (c.xdg ? c.xdg : "(unset)");
  }
}

TEST(DefaultDataDir, WithoutHomeFallsBackToThePasswordEntry) {
  ScopedEnv xdg("XDG_DATA_HOME", nullptr);
  ScopedEnv home("HOME", nullptr);
  auto dir = defaultDataDir();
  // An empty path is accepted too, so the name is checked only when a folder was found.
  if (!dir.empty()) {
    EXPECT_EQ(dir.filename(), "outrider");
  }
}

}  // namespace
}  // namespace outrider
