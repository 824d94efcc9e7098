#pragma once
// A game controller's buttons and sticks as the game reads them (SDL's
// controller database names them the same on every pad). Several pads are
// one: the last to move a control sets it.

#include <optional>
#include <string_view>

namespace outrider {

enum class PadButton {
  A, B, X, Y, Back, Start, LeftShoulder, RightShoulder, DpadUp, DpadDown, DpadLeft, DpadRight, Count
};
enum class PadAxis { LeftX, LeftY, LeftTrigger, RightTrigger, Count };  // sticks -1..1, triggers 0..1

constexpr int kPadButtonCount = static_cast<int>(PadButton::Count);
constexpr int kPadAxisCount = static_cast<int>(PadAxis::Count);

// A resting stick is never quite still: inside this share of its travel it reads 0.
constexpr float kPadDeadZone = 0.2f;

// SDL_GameControllerButton / SDL_GameControllerAxis values; nothing for those the game does not use.
std::optional<PadButton> padButtonFromSdl(int button);
std::optional<PadAxis> padAxisFromSdl(int axis);
// Names in input timelines: "a", "b", "x", "y", "back", "start", "left shoulder",
// "right shoulder", "dpad up", "dpad down", "dpad left", "dpad right"; and the
// axes "left x", "left y", "left trigger", "right trigger".
std::string_view padButtonName(PadButton button);
std::string_view padAxisName(PadAxis axis);
std::optional<PadButton> padButtonFromName(std::string_view name);
std::optional<PadAxis> padAxisFromName(std::string_view name);
// A raw axis reading (-32768..32767) with the dead zone taken out, rescaled to -1..1.
float padAxisValue(int raw);

}  // namespace outrider
