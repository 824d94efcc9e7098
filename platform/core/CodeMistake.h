#pragma once
// Mistakes in the game's code that no scene data can cause, such as calling an
// operation by a name the target's type does not have. Each is one line on
// stderr, in every build, at the call that made it; a test program listens and
// fails the running test on it.

#include <functional>
#include <string>

namespace outrider {

using CodeMistakeListener = std::function<void(const std::string& line)>;

void reportCodeMistake(const std::string& line);
// Replaces the listener and returns the one it replaced (empty: none).
CodeMistakeListener setCodeMistakeListener(CodeMistakeListener listener);

}  // namespace outrider
