/*
 * Turns JSON-lines text into an InputTimeline, or refuses the whole of it with one message. load
 * reads the file into memory and hands it to parse, which goes line by line through readLine; that
 * checks the shape of a line and passes it to parseRunStart, parseFrames or parseAction. The
 * helpers report a bad line by throwing through fail, and parse is the one place that catches this
 * and adds source and line number. A run's start must come before its frames, while actions may
 * come in any time order, since parse sorts them at the end.
 */
#include "platform/input/InputTimeline.h"

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cmath>
#include <cstring>
#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "platform/core/Assets.h"
#include "platform/core/DataFile.h"
#include "platform/core/Limits.h"

namespace outrider {

namespace {

using Json = nlohmann::json;

// Carries only the reason. It is not a std::exception and must not leave parse, which catches it
// and puts the source and line number in front.
struct LineError {
  std::string message;
};

[[noreturn]] void fail(std::string message) { throw LineError{std::move(message)}; }

// As a double: a replay's times must read back to the very frame they were recorded in.
double number(const Json& line, const char* key) {
  const auto found = line.find(key);
  if (found == line.end()) fail(std::string("missing \"") + key + "\"");
  if (!found->is_number()) fail(std::string("\"") + key + "\" must be a number");
  const double value = found->get<double>();
  if (!std::isfinite(value)) fail(std::string("\"") + key + "\" must be a finite number");
  return value;
}

int pointerId(const Json& value) {
  // The sign test also refuses huge unsigned values: 18446744073709551615 reads as -1 through long
  // long. A float such as 1.0 is refused too, as its JSON type is not an integer.
  if (!value.is_number_integer() || value.get<long long>() < 0 || value.get<long long>() > 1000)
    fail("\"id\" must be a whole number from 0 to 1000");
  return value.get<int>();
}

void allowOnly(const Json& line, std::initializer_list<const char*> keys) {
  for (const auto& [key, value] : line.items()) {
    (void)value;
    if (std::none_of(keys.begin(), keys.end(), [&](const char* allowed) { return key == allowed; }))
      fail("unknown field \"" + key + "\"");
  }
}

// A line is one flat object; anything nested deeper is not ours.
constexpr int kLineDepth = 4;

Json parseObject(const std::string& text) {
  // Measured on the raw text, so deep nesting is turned away before the parser builds anything
  // from it.
  if (jsonDepth(text, kLineDepth + 1) > kLineDepth) fail("not a JSON object of plain values");
  Json line;
  try {
    // parse catches LineError alone, so a JSON exception is turned into one here; for the same
    // reason later code checks a value's type before calling get.
    line = Json::parse(text);
  } catch (const Json::exception&) {  // also numbers too large to read
    fail("not a JSON object");
  }
  if (!line.is_object()) fail("not a JSON object");
  return line;
}

// Whether value is a whole number in [low, high]; numbers past 2^63 are read unsigned.
bool wholeIn(const Json& value, long long low, long long high) {
  // high must not be negative, as the cast would make it huge. Without this branch
  // 18446744073709551615 would read as -1 and pass for a 32-bit value.
  if (value.is_number_unsigned()) {
    const unsigned long long number = value.get<unsigned long long>();
    return (low <= 0 || number >= static_cast<unsigned long long>(low)) && number <= static_cast<unsigned long long>(high);
  }
  return value.is_number_integer() && value.get<long long>() >= low && value.get<long long>() <= high;
}

int wholeNumber(const Json& value, const char* what, long long low, long long high) {
  if (!wholeIn(value, low, high))
    fail(std::string("\"") + what + "\" must be a whole number from " + std::to_string(low) + " to " +
         std::to_string(high));
  return static_cast<int>(value.get<long long>());
}

RunStart parseRunStart(const Json& line) {
  allowOnly(line, {"t", "replay", "scene", "seed", "screen", "store", "build"});
  const Json& version = line["replay"];
  if (!wholeIn(version, 1, INT32_MAX)) fail("\"replay\" must be a format number");
  if (version.get<long long>() > RunStart::kVersion)
    fail("a replay of a newer version of the game (format " + std::to_string(version.get<long long>()) +
         "; this one reads " + std::to_string(RunStart::kVersion) + ")");
  RunStart run;
  const auto scene = line.find("scene");
  if (scene == line.end() || !scene->is_string() || !Assets::isPlainName(scene->get<std::string>()))
    fail("\"scene\" must name a scene (letters, digits, '_')");
  run.scene = scene->get<std::string>();
  const auto seed = line.find("seed");
  // The parser stores whole numbers without a minus sign as unsigned, so this one test refuses -1
  // and 1.0 yet keeps the full 64-bit range.
  if (seed == line.end() || !seed->is_number_unsigned()) fail("\"seed\" must be a whole number, 0 or more");
  run.seed = seed->get<uint64_t>();
  const auto screen = line.find("screen");
  if (screen == line.end() || !screen->is_array() || screen->size() != 2)
    fail("\"screen\" must be [width, height]");
  run.screen = {wholeNumber((*screen)[0], "screen", 64, 16384), wholeNumber((*screen)[1], "screen", 64, 16384)};
  if (const auto build = line.find("build"); build != line.end()) {
    // A build that is not a string becomes empty text and falls to the same refusal, so run.build
    // stays empty only when the field is absent.
    const std::string key = build->is_string() ? build->get<std::string>() : std::string();
    if (key.empty() || key.size() > 32 || key.find_first_not_of("0123456789abcdef") != std::string::npos)
      fail("\"build\" must be the recording build's key (up to 32 hex digits)");
    run.build = key;
  }
  if (const auto store = line.find("store"); store != line.end()) {
    if (!store->is_object()) fail("\"store\" must be an object of saved values");
    if (store->size() > limits::kSalvagedEntries)
      fail("\"store\" holds more than " + std::to_string(limits::kSalvagedEntries) + " values");
    // items() walks the keys in sorted order, so run.store follows the key names and not the file.
    for (const auto& [key, value] : store->items()) {
      if (key.empty() || key.size() > limits::kTextLength) fail("a \"store\" key is empty or too long");
      if (wholeIn(value, INT32_MIN, INT32_MAX))
        run.store.emplace_back(key, static_cast<int>(value.get<long long>()));
      else if (value.is_string() && value.get_ref<const std::string&>().size() <= limits::kTextLength)
        run.store.emplace_back(key, value.get<std::string>());
      else
        fail("\"store\" value of \"" + key + "\" must be a 32-bit whole number or a text");
    }
  }
  return run;
}

// A recorded frame is never longer than the game lets one run.
constexpr double kLongestRecordedFrame = 1.0;
constexpr std::size_t kMostFramesPerLine = 10000;

std::vector<float> parseFrames(const Json& line) {
  allowOnly(line, {"t", "frames"});
  const Json& frames = line["frames"];
  if (!frames.is_array() || frames.size() > kMostFramesPerLine)
    fail("\"frames\" must be a list of at most " + std::to_string(kMostFramesPerLine) + " frame lengths");
  std::vector<float> seconds;
  seconds.reserve(frames.size());
  for (const Json& frame : frames) {
    // Exactly 1 is accepted and 0 is not. Putting the test as "not above 0" would refuse a NaN as
    // well.
    if (!frame.is_number() || !(frame.get<double>() > 0.0) || frame.get<double>() > kLongestRecordedFrame)
      fail("a frame length must be a number of seconds above 0 and at most 1");
    seconds.push_back(static_cast<float>(frame.get<double>()));
  }
  return seconds;
}

// Button names are looked up before axis names, and the match decides which other field is
// required: "a" takes "down", "left x" takes "value". The time and line number start at 0;
// readLine and parse fill them in.
TimelineEntry parsePad(const Json& line) {
  if (!line["pad"].is_string()) fail("\"pad\" must name a button or an axis");
  const std::string name = line["pad"].get<std::string>();
  if (auto button = padButtonFromName(name)) {
    allowOnly(line, {"t", "pad", "down"});
    if (!line.contains("down") || !line["down"].is_boolean()) fail("a pad button needs \"down\": true or false");
    return TimelineEntry{0.0, 0, TimelinePad{*button, line["down"].get<bool>()}};
  }
  if (auto axis = padAxisFromName(name)) {
    allowOnly(line, {"t", "pad", "value"});
    const double value = number(line, "value");
    if (value < -1.0 || value > 1.0) fail("\"value\" must be from -1 to 1");
    return TimelineEntry{0.0, 0, TimelinePadAxis{*axis, static_cast<float>(value)}};
  }
  fail("unknown pad button or axis \"" + name + "\"");
}

// Expects exactly one action key, and neither "replay" nor "frames"; readLine makes sure of both.
// That is why the last branch can take the line for a press or release without testing.
TimelineEntry parseAction(const Json& line) {
  TimelineEntry entry;
  if (line.contains("pointer")) {
    allowOnly(line, {"t", "pointer", "x", "y", "id"});
    TimelinePointer pointer;
    const Json& phase = line["pointer"];
    // Comparing the JSON value itself with a text is false for any other type, so a number here
    // ends in the refusal.
    if (phase == "down") pointer.phase = PointerPhase::Down;
    else if (phase == "move") pointer.phase = PointerPhase::Move;
    else if (phase == "up") pointer.phase = PointerPhase::Up;
    else fail("\"pointer\" must be \"down\", \"move\" or \"up\"");
    if (line.contains("id")) pointer.id = pointerId(line["id"]);
    const bool hasX = line.contains("x"), hasY = line.contains("y");
    // One coordinate alone is refused. With neither, position stays empty, which only an up may
    // do.
    if (hasX != hasY) fail("give both \"x\" and \"y\"");
    if (hasX) pointer.position = glm::vec2(static_cast<float>(number(line, "x")), static_cast<float>(number(line, "y")));
    else if (pointer.phase != PointerPhase::Up) fail("pointer down and move need \"x\" and \"y\"");
    entry.action = pointer;
  } else if (line.contains("key")) {
    allowOnly(line, {"t", "key", "down"});
    if (!line["key"].is_string()) fail("\"key\" must be a key name");
    const auto key = keyFromName(line["key"].get<std::string>());
    if (!key) fail("unknown key \"" + line["key"].get<std::string>() + "\"");
    if (!line.contains("down") || !line["down"].is_boolean()) fail("a key needs \"down\": true or false");
    entry.action = TimelineKey{*key, line["down"].get<bool>()};
  } else if (line.contains("window")) {
    allowOnly(line, {"t", "window"});
    const Json& window = line["window"];
    if (window != "away" && window != "back") fail("\"window\" must be \"away\" or \"back\"");
    entry.action = TimelineWindow{window == "away"};
  } else if (line.contains("pad")) {
    entry = parsePad(line);
  } else {
    const bool down = line.contains("press");
    allowOnly(line, {"t", down ? "press" : "release", "id"});
    const Json& name = line[down ? "press" : "release"];
    if (!name.is_string() || name.get<std::string>().empty())
      fail(std::string("\"") + (down ? "press" : "release") + "\" must name a control");
    // Without "id" the pointer stays unset and not 0, because 0 is itself a valid id.
    TimelinePress press{name.get<std::string>(), down, std::nullopt};
    if (line.contains("id")) press.id = pointerId(line["id"]);
    entry.action = press;
  }
  return entry;
}

// One line of a timeline into `timeline`; `first` for its first line that is not blank.
void readLine(const std::string& text, bool first, InputTimeline& timeline) {
  const Json line = parseObject(text);
  if (!line.contains("t")) fail("missing \"t\"");
  const double t = number(line, "t");
  if (t < 0) fail("\"t\" must not be negative");

  static constexpr const char* kActions[] = {"pointer", "press", "release", "key", "window", "pad", "replay", "frames"};
  // A line with only "t" counts 0 and one with both "key" and "press" counts 2; both are refused,
  // so the branches below never have to choose between actions.
  const int actions = static_cast<int>(
      std::count_if(std::begin(kActions), std::end(kActions), [&](const char* key) { return line.contains(key); }));
  if (actions != 1)
    fail("needs exactly one of \"pointer\", \"press\", \"release\", \"key\", \"window\" or \"pad\"");

  if (line.contains("replay")) {
    // As first is cleared by the first good line, this also stops a second replay line from
    // replacing run.
    if (!first) fail("a replay's start belongs on its first line");
    timeline.run = parseRunStart(line);
  } else if (line.contains("frames")) {
    if (!timeline.run) fail("frame lengths belong to a replay, which starts with a \"replay\" line");
    std::vector<float> frames = parseFrames(line);
    timeline.frameSeconds.insert(timeline.frameSeconds.end(), frames.begin(), frames.end());
  } else {
    TimelineEntry entry = parseAction(line);
    entry.t = t;
    timeline.entries.push_back(std::move(entry));
  }
}

}  // namespace

std::optional<InputTimeline> InputTimeline::parse(std::string_view text, const std::string& source,
                                                  std::string* error) {
  InputTimeline timeline;
  timeline.source = source;
  std::istringstream lines{std::string(text)};
  std::string line;
  bool first = true;
  for (int number = 1; std::getline(lines, line); ++number) {
    if (line.find_first_not_of(" \t\r") == std::string::npos) continue;
    if (timeline.entries.size() >= limits::kTimelineEntries) {
      if (error) *error = source + ":" + std::to_string(number) + ": more than " +
                          std::to_string(limits::kTimelineEntries) + " entries";
      return std::nullopt;
    }
    try {
      // Replay and frames lines add no entry. Without the comparison, back() would renumber an
      // earlier entry or touch an empty list.
      const size_t before = timeline.entries.size();
      readLine(line, first, timeline);
      if (timeline.entries.size() > before) timeline.entries.back().line = number;
      first = false;
    } catch (const LineError& bad) {
      if (error) {
        *error = source + ":" + std::to_string(number) + ": " + bad.message;
        // The commonest foreign file: a whole JSON document rather than one object a line.
        if (first && bad.message.starts_with("not a JSON object"))
          *error += " (an input timeline or replay holds one JSON object per line)";
      }
      return std::nullopt;
    }
  }
  // A timeline without a run may be empty: blank text gives no entries and no error.
  if (timeline.run && timeline.frameSeconds.empty()) {
    if (error) *error = source + ": a replay with no frames: the file ends too soon";
    return std::nullopt;
  }
  // Stable, so a down and an up at the same t cannot swap. Each entry carries its line number, so
  // messages still point into the file after sorting.
  std::stable_sort(timeline.entries.begin(), timeline.entries.end(),
                   [](const TimelineEntry& a, const TimelineEntry& b) { return a.t < b.t; });
  return timeline;
}

std::optional<InputTimeline> InputTimeline::load(const std::filesystem::path& path, std::string* error) {
  auto refuse = [&](const std::string& why) {
    if (error) *error = "cannot read input timeline " + path.string() + why;
    return std::nullopt;
  };
  std::error_code ec;
  // Some systems let a folder be opened as a stream and fail only on reading, so it is ruled out
  // first. With ec the check does not throw.
  if (std::filesystem::is_directory(path, ec)) return refuse(": it is a folder");
  std::ifstream in(path, std::ios::binary);
  if (!in) return refuse("");
  std::string text;
  if (!readAtMost(in, limits::kTimelineBytes, text))
    return refuse(": larger than " + std::to_string(limits::kTimelineBytes >> 20) + " MB");
  // Reaching the end of the file does not set bad, so this catches only a real read error, and
  // partial text is not parsed.
  if (in.bad()) return refuse(": " + std::string(std::strerror(errno)));
  return parse(text, path.string(), error);
}

}  // namespace outrider
