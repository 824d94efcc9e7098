#pragma once
// The mode a scene is played in, named after its level manager: "point-run",
// "mission", "arena", "training", "transport" or "weapon-range"; nothing for
// menus and the other scenes. The last run of each mode is kept under its name.

#include <array>
#include <optional>
#include <string_view>

namespace outrider {

class Runtime;

constexpr std::array<std::string_view, 6> kRunModes = {"point-run", "mission",   "arena",
                                                       "training",  "transport", "weapon-range"};

std::optional<std::string_view> runModeOf(const Runtime& runtime);

}  // namespace outrider
