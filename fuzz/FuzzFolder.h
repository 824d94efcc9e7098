#pragma once
// A throw-away assets folder for one fuzz process: the real templates and
// animations linked in, and the one file under test written anew for each input.

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string_view>

namespace outrider::fuzz {

// Made once per process; removed at exit.
const std::filesystem::path& assetsFolder();
void writeFile(const std::filesystem::path& path, const std::uint8_t* data, std::size_t size);
void writeFile(const std::filesystem::path& path, std::string_view text);

}  // namespace outrider::fuzz
