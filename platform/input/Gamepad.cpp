/*
 * Translates pad buttons and axes between SDL's numbers, the game's enums and the names used in
 * timelines, and takes the dead zone out of raw axis readings. The names live in two tables
 * indexed by enum value, and the reverse lookups search those same tables, so both directions
 * agree. A name or SDL number without a counterpart gives nullopt; going from enum to name needs a
 * real button or axis, not Count.
 */
#include "platform/input/Gamepad.h"

#include <algorithm>
#include <array>
#include <cmath>

#include <SDL.h>

namespace outrider {

namespace {
// In the order of PadButton, because the enum value is the index: DpadUp is 8 and reads "dpad up".
constexpr std::array<std::string_view, kPadButtonCount> kButtonNames = {
    "a", "b", "x", "y", "back", "start", "left shoulder", "right shoulder",
    "dpad up", "dpad down", "dpad left", "dpad right"};
constexpr std::array<std::string_view, kPadAxisCount> kAxisNames = {"left x", "left y", "left trigger",
                                                                    "right trigger"};

template <class Names>
std::optional<int> indexOf(const Names& names, std::string_view name) {
  const auto found = std::find(names.begin(), names.end(), name);
  if (found == names.end()) return std::nullopt;
  return static_cast<int>(found - names.begin());
}
}  // namespace

std::string_view padButtonName(PadButton button) { return kButtonNames[static_cast<int>(button)]; }
std::string_view padAxisName(PadAxis axis) { return kAxisNames[static_cast<int>(axis)]; }

std::optional<PadButton> padButtonFromName(std::string_view name) {
  if (auto index = indexOf(kButtonNames, name)) return static_cast<PadButton>(*index);
  return std::nullopt;
}

std::optional<PadAxis> padAxisFromName(std::string_view name) {
  if (auto index = indexOf(kAxisNames, name)) return static_cast<PadAxis>(*index);
  return std::nullopt;
}

std::optional<PadButton> padButtonFromSdl(int button) {
  switch (button) {
    case SDL_CONTROLLER_BUTTON_A: return PadButton::A;
    case SDL_CONTROLLER_BUTTON_B: return PadButton::B;
    case SDL_CONTROLLER_BUTTON_X: return PadButton::X;
    case SDL_CONTROLLER_BUTTON_Y: return PadButton::Y;
    case SDL_CONTROLLER_BUTTON_BACK: return PadButton::Back;
    case SDL_CONTROLLER_BUTTON_START: return PadButton::Start;
    case SDL_CONTROLLER_BUTTON_LEFTSHOULDER: return PadButton::LeftShoulder;
    case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER: return PadButton::RightShoulder;
    case SDL_CONTROLLER_BUTTON_DPAD_UP: return PadButton::DpadUp;
    case SDL_CONTROLLER_BUTTON_DPAD_DOWN: return PadButton::DpadDown;
    case SDL_CONTROLLER_BUTTON_DPAD_LEFT: return PadButton::DpadLeft;
    case SDL_CONTROLLER_BUTTON_DPAD_RIGHT: return PadButton::DpadRight;
    default: return std::nullopt;
  }
}

std::optional<PadAxis> padAxisFromSdl(int axis) {
  switch (axis) {
    case SDL_CONTROLLER_AXIS_LEFTX: return PadAxis::LeftX;
    case SDL_CONTROLLER_AXIS_LEFTY: return PadAxis::LeftY;
    case SDL_CONTROLLER_AXIS_TRIGGERLEFT: return PadAxis::LeftTrigger;
    case SDL_CONTROLLER_AXIS_TRIGGERRIGHT: return PadAxis::RightTrigger;
    default: return std::nullopt;
  }
}

float padAxisValue(int raw) {
  // The negative end reaches one step further than the positive: -32768 / 32767 is just below -1
  // and is clamped.
  const float value = std::clamp(static_cast<float>(raw) / 32767.0f, -1.0f, 1.0f);
  const float beyond = std::abs(value) - kPadDeadZone;
  if (beyond <= 0.0f) return 0.0f;
  // Stretches the travel beyond the dead zone over the full range, so the value grows from 0 at
  // its edge instead of jumping to 0.2: -0.6 gives 0.4 / 0.8 = 0.5, returned as -0.5.
  return std::copysign(beyond / (1.0f - kPadDeadZone), value);
}

}  // namespace outrider
