#pragma once
// Opens web pages in the system browser. Only http and https links are opened,
// each by starting one fixed program with the link as its only argument and no
// shell between, so nothing in a link can become a command. Anything else is
// refused with one line on stderr. Every open and refusal goes to the event log
// ("link.open", "link.refused"); headless runs log only and start nothing.

#include <string>
#include <string_view>
#include <vector>

#include <sys/types.h>

#include "platform/core/RuntimeService.h"

namespace outrider {

class LinkOpener : public RuntimeService {
 public:
  static constexpr const char* kBrowserProgram = "xdg-open";
  static constexpr size_t kLongestLink = 2048;

  explicit LinkOpener(Runtime& runtime);
  ~LinkOpener() override;

  // True when the link was handed to the browser (or, headless, would be).
  bool open(std::string_view link);

  // An absolute http(s) link with a host and no spaces or control characters.
  static bool isWebLink(std::string_view link);

  void onFrameStart() override;

  // The runtime's opener.
  static LinkOpener& of(Runtime& runtime);

 private:
  void reapFinished();
  std::vector<pid_t> started_;  // browser launchers not yet reaped
};

}  // namespace outrider
