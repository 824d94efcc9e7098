#pragma once
// An input timeline for --input: JSON lines, each with "t" (real seconds since
// the start) and one action:
//   {"t": 1.0, "pointer": "down", "x": 640, "y": 360, "id": 1}   down, move or up;
//        x, y on a 1280x720 picture of the screen; id 0 (the mouse) by default;
//        an "up" without x, y lifts the pointer where it is
//   {"t": 2.0, "press": "AccelerateButton"}   a pointer down on the centre of the
//        first active control that matches an object name or path, a component
//        type or a bound click "Component.Operation"; "release" lifts it again
//   {"t": 3.0, "key": "left", "down": true}
//   {"t": 4.0, "window": "away"}   the player leaves the game ("away") or comes
//        back ("back"), as the window's focus and the phone's background events do
//   {"t": 5.0, "pad": "a", "down": true}   a game controller's button (Gamepad.h names them)
//   {"t": 5.0, "pad": "left x", "value": -0.5}   one of its sticks or triggers, -1..1
// Blank lines are skipped.
//
// A recorded run (a replay) adds what it takes to play the same game again: a
// first line saying where it started,
//   {"t": 0, "replay": 1, "scene": "MainGame", "seed": 1, "screen": [1280, 720],
//    "store": {"key": 1, "other": "text"}}
// ("replay" is the format's version; "store" what the saved progress held), and
// the length of every frame it ran, in order, a line per batch:
//   {"t": 1.0, "frames": [0.016666668, 0.016666668, ...]}

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

#include <glm/glm.hpp>

#include "platform/input/Gamepad.h"
#include "platform/input/Keys.h"

namespace outrider {

enum class PointerPhase { Down, Move, Up };

struct TimelinePointer {
  PointerPhase phase = PointerPhase::Down;
  int id = 0;
  std::optional<glm::vec2> position;  // timeline coordinates
};

struct TimelinePress {
  std::string control;
  bool down = true;        // press, or release
  std::optional<int> id;   // the pointer; else one of the replay's own
};

struct TimelineKey {
  Key key = Key::Space;
  bool down = true;
};

struct TimelineWindow {
  bool away = true;
};

struct TimelinePad {
  PadButton button = PadButton::A;
  bool down = true;
};

struct TimelinePadAxis {
  PadAxis axis = PadAxis::LeftX;
  float value = 0.0f;
};

struct TimelineEntry {
  double t = 0.0;
  int line = 0;  // 1-based, for messages
  std::variant<TimelinePointer, TimelinePress, TimelineKey, TimelineWindow, TimelinePad, TimelinePadAxis> action;
};

// Where a recorded run began.
struct RunStart {
  static constexpr int kVersion = 1;  // of the replay format this game writes and reads
  std::string scene;
  uint64_t seed = 1;
  glm::ivec2 screen{1280, 720};
  std::vector<std::pair<std::string, std::variant<int, std::string>>> store;
  std::string build;  // the key of the build that recorded it, in hex; empty when older runs did not say
};

struct InputTimeline {
  std::string source;                // the file, for messages
  std::vector<TimelineEntry> entries;  // in time order (equal times keep file order)
  std::optional<RunStart> run;       // set for a recorded run
  std::vector<float> frameSeconds;   // a recorded run's frames, in order

  // On a bad line: nothing, and `error` names the file and line.
  static std::optional<InputTimeline> parse(std::string_view text, const std::string& source, std::string* error);
  static std::optional<InputTimeline> load(const std::filesystem::path& path, std::string* error);
};

}  // namespace outrider
