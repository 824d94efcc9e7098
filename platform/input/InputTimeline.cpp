#include "platform/input/InputTimeline.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

namespace outrider {

namespace {

using Json = nlohmann::json;

struct LineError {
  std::string message;
};

[[noreturn]] void fail(std::string message) { throw LineError{std::move(message)}; }

float number(const Json& line, const char* key) {
  const auto found = line.find(key);
  if (found == line.end()) fail(std::string("missing \"") + key + "\"");
  if (!found->is_number()) fail(std::string("\"") + key + "\" must be a number");
  const double value = found->get<double>();
  if (!std::isfinite(value)) fail(std::string("\"") + key + "\" must be a finite number");
  return static_cast<float>(value);
}

int pointerId(const Json& value) {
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

TimelineEntry parseLine(const std::string& text) {
  Json line;
  try {
    line = Json::parse(text);
  } catch (const Json::exception&) {  // also numbers too large to read
    fail("not a JSON object");
  }
  if (!line.is_object()) fail("not a JSON object");
  TimelineEntry entry;
  if (!line.contains("t")) fail("missing \"t\"");
  entry.t = number(line, "t");
  if (entry.t < 0) fail("\"t\" must not be negative");

  const int actions = int(line.contains("pointer")) + int(line.contains("press")) + int(line.contains("release")) +
                      int(line.contains("key")) + int(line.contains("window"));
  if (actions != 1) fail("needs exactly one of \"pointer\", \"press\", \"release\", \"key\" or \"window\"");

  if (line.contains("pointer")) {
    allowOnly(line, {"t", "pointer", "x", "y", "id"});
    TimelinePointer pointer;
    const Json& phase = line["pointer"];
    if (phase == "down") pointer.phase = PointerPhase::Down;
    else if (phase == "move") pointer.phase = PointerPhase::Move;
    else if (phase == "up") pointer.phase = PointerPhase::Up;
    else fail("\"pointer\" must be \"down\", \"move\" or \"up\"");
    if (line.contains("id")) pointer.id = pointerId(line["id"]);
    const bool hasX = line.contains("x"), hasY = line.contains("y");
    if (hasX != hasY) fail("give both \"x\" and \"y\"");
    if (hasX) pointer.position = glm::vec2(number(line, "x"), number(line, "y"));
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
  } else {
    const bool down = line.contains("press");
    allowOnly(line, {"t", down ? "press" : "release", "id"});
    const Json& name = line[down ? "press" : "release"];
    if (!name.is_string() || name.get<std::string>().empty())
      fail(std::string("\"") + (down ? "press" : "release") + "\" must name a control");
    TimelinePress press{name.get<std::string>(), down, std::nullopt};
    if (line.contains("id")) press.id = pointerId(line["id"]);
    entry.action = press;
  }
  return entry;
}

}  // namespace

std::optional<InputTimeline> InputTimeline::parse(std::string_view text, const std::string& source,
                                                  std::string* error) {
  InputTimeline timeline;
  timeline.source = source;
  std::istringstream lines{std::string(text)};
  std::string line;
  for (int number = 1; std::getline(lines, line); ++number) {
    if (line.find_first_not_of(" \t\r") == std::string::npos) continue;
    try {
      TimelineEntry entry = parseLine(line);
      entry.line = number;
      timeline.entries.push_back(std::move(entry));
    } catch (const LineError& bad) {
      if (error) *error = source + ":" + std::to_string(number) + ": " + bad.message;
      return std::nullopt;
    }
  }
  std::stable_sort(timeline.entries.begin(), timeline.entries.end(),
                   [](const TimelineEntry& a, const TimelineEntry& b) { return a.t < b.t; });
  return timeline;
}

std::optional<InputTimeline> InputTimeline::load(const std::filesystem::path& path, std::string* error) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    if (error) *error = "cannot read input timeline " + path.string();
    return std::nullopt;
  }
  std::ostringstream text;
  text << in.rdbuf();
  return parse(text.str(), path.string(), error);
}

}  // namespace outrider
