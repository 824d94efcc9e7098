#pragma once
// One run of the game from the command line's options to the exit code.

#include "app/CommandLine.h"

namespace outrider {

constexpr int kExitDone = 0;
constexpr int kExitFailed = 1;
constexpr int kExitBadCommandLine = 2;
constexpr int kExitBadSceneData = 3;

int runGame(const Options& options);

}  // namespace outrider
