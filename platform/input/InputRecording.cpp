/*
 * Writes a run as JSON lines: a start line, then one line per action and one per group of frame
 * lengths. add and addFrame both end in append, which holds the size limits and stops the
 * recording for good at the first line that does not fit. Frame lengths wait in pendingFrames_
 * until they fill a line, and text puts the start line on top and the waiting frames at the end.
 */
#include "platform/input/InputRecording.h"

#include <charconv>
#include <cstdlib>
#include <type_traits>

#include <nlohmann/json.hpp>

#include "platform/core/Limits.h"

namespace outrider {

namespace {

using OrderedJson = nlohmann::ordered_json;  // "t" first, as people write them

// Frames share a line because append counts lines against the entry limit: a second at 60 frames
// costs one entry, not sixty.
constexpr std::size_t kFramesPerLine = 60;

const char* phaseName(PointerPhase phase) {
  switch (phase) {
    case PointerPhase::Down: return "down";
    case PointerPhase::Move: return "move";
    case PointerPhase::Up: return "up";
  }
  return "up";
}

OrderedJson actionJson(const TimelineAction& action) {
  return std::visit(
      [](const auto& a) -> OrderedJson {
        using A = std::decay_t<decltype(a)>;
        if constexpr (std::is_same_v<A, TimelinePointer>) {
          OrderedJson line = {{"pointer", phaseName(a.phase)}};
          if (a.position) line["x"] = a.position->x, line["y"] = a.position->y;
          line["id"] = a.id;
          return line;
        } else if constexpr (std::is_same_v<A, TimelinePress>) {
          OrderedJson line = {{a.down ? "press" : "release", a.control}};
          if (a.id) line["id"] = *a.id;
          return line;
        } else if constexpr (std::is_same_v<A, TimelineKey>) {
          return {{"key", keyName(a.key)}, {"down", a.down}};
        } else if constexpr (std::is_same_v<A, TimelineWindow>) {
          return {{"window", a.away ? "away" : "back"}};
        } else if constexpr (std::is_same_v<A, TimelinePad>) {
          return {{"pad", std::string(padButtonName(a.button))}, {"down", a.down}};
        } else {
          return {{"pad", std::string(padAxisName(a.axis))}, {"value", a.value}};
        }
      },
      action);
}

// The shortest text that reads back as the same float through a double, as
// the timeline's reader takes it; every digit of the double when that is not so.
std::string floatText(float value) {
  char text[32];
  auto [end, error] = std::to_chars(text, text + sizeof text - 1, value);
  if (error == std::errc()) {
    *end = '\0';
    // The usual case: a frame of 1/60 s becomes 0.016666668, where the widened double would take
    // 0.01666666753590107.
    if (static_cast<float>(std::strtod(text, nullptr)) == value) return text;
  }
  return OrderedJson(static_cast<double>(value)).dump();
}

}  // namespace

std::string timelineLine(double t, const TimelineAction& action) {
  OrderedJson line = {{"t", t}};
  line.update(actionJson(action));
  return line.dump();
}

std::string runStartLine(const RunStart& start) {
  OrderedJson store = OrderedJson::object();
  // Numbers and strings keep their JSON type, so 5 and "5" stay different values.
  for (const auto& [key, value] : start.store)
    store[key] = std::holds_alternative<int>(value) ? OrderedJson(std::get<int>(value)) : OrderedJson(std::get<std::string>(value));
  OrderedJson line{{"t", 0},
            {"replay", RunStart::kVersion},
            {"scene", start.scene},
            {"seed", start.seed},
            {"screen", {start.screen.x, start.screen.y}},
            {"store", store}};
  if (!start.build.empty()) line["build"] = start.build;
  return line.dump();
}

void InputRecording::append(const std::string& line) {
  if (full_) return;
  // The 1 added to the size is the newline. full_ is not reset, so a shorter line coming later is
  // dropped too and the kept part has no gaps.
  if (lines_.size() + line.size() + 1 > kMostBytes || entries_ + 1 >= limits::kTimelineEntries) {
    full_ = true;
    return;
  }
  lines_ += line;
  lines_ += '\n';
  ++entries_;
}

void InputRecording::add(double t, const TimelineAction& action) { append(timelineLine(t, action)); }

std::string InputRecording::framesLine() const {
  std::string line = "{\"t\":" + OrderedJson(pendingSince_).dump() + ",\"frames\":[";
  for (size_t i = 0; i < pendingFrames_.size(); ++i) line += (i ? "," : "") + floatText(pendingFrames_[i]);
  return line + "]}";
}

void InputRecording::addFrame(double t, float seconds) {
  if (full_) return;
  // The line carries the time of its first frame but is written when complete, so it can follow
  // action lines with a later t.
  if (pendingFrames_.empty()) pendingSince_ = t;
  pendingFrames_.push_back(seconds);
  if (pendingFrames_.size() < kFramesPerLine) return;
  append(framesLine());
  pendingFrames_.clear();
}

std::string InputRecording::text(const RunStart& start) const {
  std::string text = runStartLine(start) + "\n" + lines_;
  // Added to the copy and not to lines_, so text can be called in the middle of a run and
  // recording goes on undisturbed.
  if (!pendingFrames_.empty()) text += framesLine() + "\n";
  return text;
}

}  // namespace outrider
