/*
 * Translates between Key values, their text names and SDL scancodes. Keys with a word for a name
 * come from one table that all three lookups search first; letters and digits are worked out by
 * their distance from the start of their range, so they rest on the order of the Key enum.
 */
#include "platform/input/Keys.h"

#include <SDL_scancode.h>

#include <algorithm>
#include <array>
#include <cctype>

namespace outrider {

namespace {

struct KeyInfo {
  Key key;
  const char* name;
  SDL_Scancode scancode;
};

// Names must be lower case, since keyFromName lowers its input before comparing. A new row needs
// the array size raised with it; a size without a row leaves a null name that the comparison would
// read.
const std::array<KeyInfo, 11> kNamedKeys = {{
    {Key::Left, "left", SDL_SCANCODE_LEFT},
    {Key::Right, "right", SDL_SCANCODE_RIGHT},
    {Key::Up, "up", SDL_SCANCODE_UP},
    {Key::Down, "down", SDL_SCANCODE_DOWN},
    {Key::Space, "space", SDL_SCANCODE_SPACE},
    {Key::LeftShift, "left shift", SDL_SCANCODE_LSHIFT},
    {Key::RightShift, "right shift", SDL_SCANCODE_RSHIFT},
    {Key::Escape, "escape", SDL_SCANCODE_ESCAPE},
    {Key::Enter, "enter", SDL_SCANCODE_RETURN},
    {Key::Tab, "tab", SDL_SCANCODE_TAB},
    {Key::Backspace, "backspace", SDL_SCANCODE_BACKSPACE},
}};

bool isLetter(Key key) { return key >= Key::A && key <= Key::Z; }
bool isDigit(Key key) { return key >= Key::Digit0 && key <= Key::Digit9; }

}  // namespace

std::string keyName(Key key) {
  for (const auto& info : kNamedKeys)
    if (info.key == key) return info.name;
  // Key::C lies 2 after Key::A, which gives "c".
  if (isLetter(key)) return std::string(1, static_cast<char>('a' + (static_cast<int>(key) - static_cast<int>(Key::A))));
  if (isDigit(key))
    return std::string(1, static_cast<char>('0' + (static_cast<int>(key) - static_cast<int>(Key::Digit0))));
  // Reached for Key::Count; keyFromName does not read "?" back.
  return "?";
}

std::optional<Key> keyFromName(std::string_view name) {
  std::string lower(name);
  // Taken as unsigned char because tolower is undefined for negative values other than EOF.
  std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
  for (const auto& info : kNamedKeys)
    if (lower == info.name) return info.key;
  if (lower.size() == 1 && lower[0] >= 'a' && lower[0] <= 'z')
    return static_cast<Key>(static_cast<int>(Key::A) + (lower[0] - 'a'));
  if (lower.size() == 1 && lower[0] >= '0' && lower[0] <= '9')
    return static_cast<Key>(static_cast<int>(Key::Digit0) + (lower[0] - '0'));
  return std::nullopt;
}

std::optional<Key> keyFromScancode(int scancode) {
  for (const auto& info : kNamedKeys)
    if (info.scancode == scancode) return info.key;
  if (scancode >= SDL_SCANCODE_A && scancode <= SDL_SCANCODE_Z)
    return static_cast<Key>(static_cast<int>(Key::A) + (scancode - SDL_SCANCODE_A));
  // SDL orders the digit row 1..9 then 0.
  if (scancode >= SDL_SCANCODE_1 && scancode <= SDL_SCANCODE_9)
    return static_cast<Key>(static_cast<int>(Key::Digit1) + (scancode - SDL_SCANCODE_1));
  if (scancode == SDL_SCANCODE_0) return Key::Digit0;
  if (scancode == SDL_SCANCODE_AC_BACK) return Key::Escape;  // a phone's back key means what Escape does
  return std::nullopt;
}

}  // namespace outrider
