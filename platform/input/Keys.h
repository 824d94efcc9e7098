#pragma once
// The keys the game and input timelines can name. Names are lower case:
// "left", "right", "up", "down", "space", "left shift", "right shift",
// "escape", "enter", "tab", "backspace", "a".."z", "0".."9".

#include <optional>
#include <string>
#include <string_view>

namespace outrider {

enum class Key {
  Left, Right, Up, Down, Space, LeftShift, RightShift, Escape, Enter, Tab, Backspace,
  A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
  Digit0, Digit1, Digit2, Digit3, Digit4, Digit5, Digit6, Digit7, Digit8, Digit9,
  Count
};

constexpr int kKeyCount = static_cast<int>(Key::Count);

std::string keyName(Key key);
// Case-insensitive; nothing for a name that is not a key.
std::optional<Key> keyFromName(std::string_view name);
// The key of an SDL scancode; nothing for keys the game does not use.
std::optional<Key> keyFromScancode(int scancode);

}  // namespace outrider
