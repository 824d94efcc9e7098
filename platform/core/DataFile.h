#pragma once
// Reads one JSON data file (scene, template, animation, settings) within the
// limits of Limits.h. Every failure is a SceneDataError naming the file.

#include <filesystem>
#include <istream>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace outrider {

// `what` names the file's role in the message ("scene \"Level\"").
nlohmann::json readDataFile(const std::filesystem::path& path, const std::string& what);
// Parses text already read, with the same checks; `source` starts each message.
nlohmann::json parseDataText(std::string_view text, const std::string& source);

// Reads the rest of `in` into `text`, in pieces; false as soon as it passes
// `limit` bytes (a device or a pipe may never end).
bool readAtMost(std::istream& in, std::size_t limit, std::string& text);

// The deepest nesting of arrays and objects in JSON text, counted up to `stopAt`.
int jsonDepth(std::string_view text, int stopAt);

}  // namespace outrider
