#pragma once
// Made clips kept on disk, one file per clip: named after the clip and its
// recipe key (a hash of what makes it), so a clip whose recipe has not changed
// is read back instead of synthesised again. A file that is damaged in any way
// is refused; the caller makes the clip again and replaces it.

#include <cstdint>
#include <filesystem>
#include <string>

#include "platform/audio/SoundClip.h"

namespace outrider {

std::filesystem::path clipCacheFile(const std::filesystem::path& folder, const std::string& name,
                                    std::uint64_t recipeKey);

// Null when the file is missing (problem stays empty) or refused (problem says why).
ClipHandle readCachedClip(const std::filesystem::path& file, const std::string& name, std::uint64_t recipeKey,
                          std::string& problem);

// Writes the clip and removes the clip's files of other recipe keys.
bool writeCachedClip(const std::filesystem::path& file, std::uint64_t recipeKey, const SoundClip& clip,
                     std::string& problem);

}  // namespace outrider
