#pragma once
// Whole files for the caches kept in the data folder.

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace outrider {

// False when the file is missing or cannot be read.
bool readWholeFile(const std::filesystem::path& path, std::vector<std::uint8_t>& out);

// Written beside the target and renamed over it, so a reader never sees half a
// file; makes the folder if needed. On failure `problem` says why.
bool replaceFile(const std::filesystem::path& path, const std::vector<std::uint8_t>& data, std::string& problem);

}  // namespace outrider
