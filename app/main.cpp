// outrider: Nitro Outrider's program. Reads the command line, sets up the
// runtime and its services, loads the start-up scene and runs the frame loop.

#include <cstdio>
#include <fstream>

#include "app/CommandLine.h"
#include "app/GameSession.h"

int main(int argc, char** argv) {
  using namespace outrider;
  ParsedCommandLine parsed = parseCommandLine(argc, argv);
  if (!parsed.error.empty()) {
    std::fprintf(stderr, "outrider: %s\n%s", parsed.error.c_str(), usageText());
    return kExitBadCommandLine;
  }
  if (parsed.options.help) {
    std::fputs(usageText(), stdout);
    return kExitDone;
  }
  return runGame(parsed.options);
}
