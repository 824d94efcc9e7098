/*
 * A link is checked for scheme and form, logged, and then either refused or passed to a newly
 * spawned process whose id is kept in started_. Nothing waits for that process: onFrameStart and
 * the destructor poll the kept ids without blocking and drop those that have ended, so exited
 * children do not pile up as zombies. A headless run goes through the same check and log entry but
 * returns before the spawn.
 */
#include "platform/links/LinkOpener.h"

#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <string>

#include "platform/core/Runtime.h"

extern char** environ;

namespace outrider {

LinkOpener::LinkOpener(Runtime& runtime) : RuntimeService(runtime, ServiceSlot::Links) {}

LinkOpener::~LinkOpener() { reapFinished(); }

LinkOpener& LinkOpener::of(Runtime& runtime) { return runtime.service<LinkOpener>(); }

bool LinkOpener::isWebLink(std::string_view link) {
  if (link.empty() || link.size() > kLongestLink) return false;
  for (unsigned char c : link)
    if (c <= 0x20 || c == 0x7f) return false;
  std::string lower(link.substr(0, std::min<size_t>(link.size(), 8)));
  std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
  size_t rest;
  if (lower.starts_with("https://"))
    rest = 8;
  else if (lower.starts_with("http://"))
    rest = 7;
  else
    return false;
  // A host must follow the scheme.
  return rest < link.size() && link[rest] != '/' && link[rest] != '?' && link[rest] != '#';
}

namespace {
// A refused link as it can be shown on one line: control characters escaped, cut short.
std::string printable(std::string_view link) {
  constexpr size_t kShown = 120;
  std::string shown;
  for (unsigned char c : link.substr(0, kShown)) {
    if (c < 0x20 || c == 0x7f) {
      char escaped[8];
      std::snprintf(escaped, sizeof escaped, "\\x%02x", c);
      shown += escaped;
    } else {
      shown += static_cast<char>(c);
    }
  }
  if (link.size() > kShown) shown += "...";
  return shown;
}
}  // namespace

bool LinkOpener::open(std::string_view link) {
  // A string_view need not end in a null character, but argv entries must.
  const std::string text(link);
  if (!isWebLink(link)) {
    std::fprintf(stderr, "outrider: not opening \"%s\": only http and https links are opened\n",
                 printable(link).c_str());
    runtime().events().log("link.refused", {{"link", text}});
    return false;
  }
  runtime().events().log("link.open", {{"link", text}});
  if (runtime().config().headless) return true;
  std::string program = kBrowserProgram;
  char* argv[] = {program.data(), const_cast<char*>(text.c_str()), nullptr};
  pid_t child = 0;
  // posix_spawnp searches PATH and returns the error number itself; 0 means only that a child was
  // started, not that a page appeared.
  int failed = posix_spawnp(&child, kBrowserProgram, nullptr, nullptr, argv, environ);
  if (failed != 0) {
    std::fprintf(stderr, "outrider: cannot start %s to open %s\n", kBrowserProgram, text.c_str());
    return false;
  }
  started_.push_back(child);
  return true;
}

void LinkOpener::onFrameStart() {
  if (!started_.empty()) reapFinished();
}

void LinkOpener::reapFinished() {
  // waitpid gives 0 while the child still runs, so that id stays; an ended child gives its id and
  // an error gives -1, and both are dropped.
  std::erase_if(started_, [](pid_t child) { return waitpid(child, nullptr, WNOHANG) != 0; });
}

}  // namespace outrider
