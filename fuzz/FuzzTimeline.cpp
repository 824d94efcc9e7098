// Input timelines (--input), read as the command line reads them.

#include <string_view>

#include "platform/input/InputTimeline.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string error;
  (void)outrider::InputTimeline::parse(std::string_view(reinterpret_cast<const char*>(data), size), "fuzzed",
                                       &error);
  return 0;
}
