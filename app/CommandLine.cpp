/*
 * Turns the program's arguments into an Options value, or into an error text at the first argument
 * that cannot be taken. Two tables drive the parsing: one maps switches to bools, the other maps
 * options with a value to setters that write straight into the result. A failed parse can
 * therefore leave options half filled, so callers must look at the error before using them, as
 * main does.
 */
#include "app/CommandLine.h"

#include <algorithm>

#include <charconv>
#include <cmath>
#include <cstring>
#include <functional>
#include <map>

#include "app/RunMode.h"

namespace outrider {

// The mode names and defaults in this text are written by hand: change them together with
// kRunModes and Options.
const char* usageText() {
  return "usage: outrider [options]\n"
         "  --headless            run without window or sound, at a fixed 1/60 s frame\n"
         "  --scene NAME          start in scene NAME (assets/scenes/NAME.json)\n"
         "  --seconds S           stop after S seconds of game time\n"
         "  --seed N              seed of the random source (default 1)\n"
         "  --assets DIR          read scenes, templates and settings from DIR\n"
         "  --data-dir DIR        keep the saved progress in DIR\n"
         "  --log-events FILE     write one JSON event per line to FILE\n"
         "  --dump-state FILE     write the live scene as JSON to FILE at exit\n"
         "  --input FILE          replay an input timeline or a recorded run (JSON lines)\n"
         "  --record FILE         write this run to FILE at exit, for --input to replay\n"
         "                        (a recorded run brings its own scene, seed and window size)\n"
         "  --replay MODE         replay the last run of MODE kept in the data folder: point-run,\n"
         "                        mission, arena, training, transport or weapon-range\n"
         "  --screenshot FILE     save the last frame as PNG\n"
         "  --window WxH          window size (default 1280x720)\n"
         "  --fullscreen          fill the screen\n"
         "  --help                show this text\n";
}

namespace {

// At 1/60 s a frame this makes 60 million headless frames, a count that still fits a 32-bit long.
constexpr float kLongestRunSeconds = 1.0e6f;  // about eleven days

bool parseSeconds(const std::string& text, float& value) {
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // from_chars also reads "nan" and "inf": neither is a length of time.
  return error == std::errc() && end == text.data() + text.size() && std::isfinite(value) && value >= 0 &&
         value <= kLongestRunSeconds;
}

// Takes "1280x720" apart at the first x. Both parts must be whole numbers from 64 to 16384, so
// "1280x", "1280x720x2" and "32x720" are refused. The width may already be stored when the height
// fails.
bool parseWindow(const std::string& text, int& width, int& height) {
  size_t x = text.find('x');
  if (x == std::string::npos) return false;
  auto parse = [](std::string_view part, int& value) {
    auto [end, error] = std::from_chars(part.data(), part.data() + part.size(), value);
    return error == std::errc() && end == part.data() + part.size() && value >= 64 && value <= 16384;
  };
  return parse(std::string_view(text).substr(0, x), width) && parse(std::string_view(text).substr(x + 1), height);
}

}  // namespace

ParsedCommandLine parseCommandLine(int argc, const char* const* argv) {
  ParsedCommandLine parsed;
  Options& o = parsed.options;
  using Setter = std::function<bool(const std::string&)>;
  const std::map<std::string, bool*> flags = {
      {"--help", &o.help}, {"--headless", &o.headless}, {"--fullscreen", &o.fullscreen}};
  // The setters capture the local result by reference, so this table must not outlive the call.
  // Returning false makes the loop report a bad value.
  const std::map<std::string, Setter> valued = {
      {"--scene", [&](const std::string& v) { return o.scene = v, true; }},
      {"--seconds",
       [&](const std::string& v) {
         float seconds = 0;
         if (!parseSeconds(v, seconds)) return false;
         o.seconds = seconds;
         return true;
       }},
      {"--seed",
       [&](const std::string& v) {
         // The target is unsigned, so "-1" is refused, as are "12a" and numbers beyond 64 bits.
         auto [end, error] = std::from_chars(v.data(), v.data() + v.size(), o.seed);
         return error == std::errc() && end == v.data() + v.size();
       }},
      {"--assets", [&](const std::string& v) { return o.assetsDir = v, true; }},
      {"--data-dir", [&](const std::string& v) { return o.dataDir = v, true; }},
      {"--log-events", [&](const std::string& v) { return o.logEvents = v, true; }},
      {"--dump-state", [&](const std::string& v) { return o.dumpState = v, true; }},
      {"--input", [&](const std::string& v) { return o.input = v, true; }},
      {"--record", [&](const std::string& v) { return o.record = v, true; }},
      {"--replay",
       [&](const std::string& v) {
         o.replayMode = v;
         return std::find(kRunModes.begin(), kRunModes.end(), v) != kRunModes.end();
       }},
      {"--screenshot", [&](const std::string& v) { return o.screenshot = v, true; }},
      {"--window", [&](const std::string& v) { return parseWindow(v, o.windowWidth, o.windowHeight); }},
  };
  for (int i = 1; i < argc; ++i) {
    std::string arg = argv[i];
    if (auto flag = flags.find(arg); flag != flags.end()) {
      *flag->second = true;
    } else if (auto setter = valued.find(arg); setter != valued.end()) {
      // A following option is not swallowed as a value: "--scene --headless" reports that --scene
      // needs one. A single dash passes, so "--seconds -1" reaches its setter and is refused
      // there.
      if (i + 1 >= argc || std::strncmp(argv[i + 1], "--", 2) == 0) {
        parsed.error = arg + " needs a value";
        return parsed;
      }
      std::string value = argv[++i];
      // Empty values are refused because an empty path or name stands for an option that was not
      // given.
      if (value.empty() || !setter->second(value)) {
        parsed.error = "bad value for " + arg + ": \"" + value + "\"";
        return parsed;
      }
    } else {
      parsed.error = "unknown option \"" + arg + "\"";
      return parsed;
    }
  }
  // Checked after the loop so that the order of the two options does not matter; a replay mode
  // would otherwise overwrite the input path later.
  if (!o.replayMode.empty() && !o.input.empty()) parsed.error = "--input and --replay both name what to replay";
  return parsed;
}

}  // namespace outrider
