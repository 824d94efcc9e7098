// A mistake the code reports (such as an operation name its type does not
// have) fails the test that made it; tests that provoke one on purpose catch it
// with EXPECT_NONFATAL_FAILURE.

#include <gtest/gtest.h>

#include "platform/core/CodeMistake.h"

namespace {
const bool listening = [] {
  outrider::setCodeMistakeListener([](const std::string& line) { ADD_FAILURE() << line; });
  return true;
}();
}  // namespace
