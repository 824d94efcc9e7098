/*
 * Prints each mistake to stderr, then passes the same line to the single process-wide listener if
 * one is set.
 */
#include "platform/core/CodeMistake.h"

#include <cstdio>
#include <utility>

namespace outrider {

namespace {
// Created on first use, so it also works during static initialisation.
CodeMistakeListener& listener() {
  static CodeMistakeListener current;
  return current;
}
}  // namespace

void reportCodeMistake(const std::string& line) {
  std::fprintf(stderr, "outrider: %s\n", line.c_str());
  if (listener()) listener()(line);
}

CodeMistakeListener setCodeMistakeListener(CodeMistakeListener replacement) {
  return std::exchange(listener(), std::move(replacement));
}

}  // namespace outrider
