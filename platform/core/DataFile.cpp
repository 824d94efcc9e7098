/*
 * Loads a JSON file under limits on size and nesting, turning each failure it detects into a
 * SceneDataError that starts with the file's path. readDataFile checks the file, reads it through
 * readAtMost and passes the text to parseDataText, which measures the depth before the parser
 * runs.
 */
#include "platform/core/DataFile.h"

#include <fstream>
#include <algorithm>
#include <system_error>

#include "platform/core/Limits.h"
#include "platform/core/SceneDataError.h"

namespace outrider {

// Counts open brackets outside quoted text without parsing: [{"a":"]"}] gives 2, as the quoted
// bracket is skipped. Scanning ends once stopAt is reached, so a larger depth isn't measured.
int jsonDepth(std::string_view text, int stopAt) {
  int depth = 0, deepest = 0;
  bool inText = false, escaped = false;
  for (char c : text) {
    if (inText) {
      // The character after a backslash is passed over, so \" doesn't end the text.
      if (escaped) escaped = false;
      else if (c == '\\') escaped = true;
      else if (c == '"') inText = false;
    } else if (c == '"') {
      inText = true;
    } else if (c == '[' || c == '{') {
      deepest = std::max(deepest, ++depth);
      if (deepest >= stopAt) return deepest;
    } else if (c == ']' || c == '}') {
      // May go below zero on a stray closing bracket; the parser rejects such text.
      --depth;
    }
  }
  return deepest;
}

bool readAtMost(std::istream& in, std::size_t limit, std::string& text) {
  char chunk[1 << 16];
  // The last, short read sets the fail state but still delivers bytes, so gcount decides whether
  // to go on.
  while (in.read(chunk, sizeof chunk), in.gcount() > 0) {
    text.append(chunk, static_cast<size_t>(in.gcount()));
    // Exactly limit bytes is accepted. Checking after each chunk keeps the text at most one 64 KiB
    // chunk over it.
    if (text.size() > limit) return false;
  }
  return true;
}

nlohmann::json parseDataText(std::string_view text, const std::string& source) {
  // The parser and everything that walks a value recurse once per level.
  if (jsonDepth(text, limits::kJsonDepth + 1) > limits::kJsonDepth)
    throw SceneDataError(source + ": nested deeper than " + std::to_string(limits::kJsonDepth) + " levels");
  try {
    return nlohmann::json::parse(text);
  } catch (const nlohmann::json::exception& error) {  // also numbers too large to read
    throw SceneDataError(source + ": malformed JSON: " + error.what());
  }
}

nlohmann::json readDataFile(const std::filesystem::path& path, const std::string& what) {
  const std::string source = path.string();
  std::error_code ec;
  auto status = std::filesystem::status(path, ec);
  if (!std::filesystem::exists(status)) throw SceneDataError(source + ": " + what + " not found");
  if (!std::filesystem::is_regular_file(status)) throw SceneDataError(source + ": " + what + " is not a file");
  auto size = std::filesystem::file_size(path, ec);
  // Refuses an oversized file before reading it. If the size can't be had, the limit in readAtMost
  // still applies.
  if (!ec && size > limits::kDataFileBytes)
    throw SceneDataError(source + ": larger than " + std::to_string(limits::kDataFileBytes >> 20) + " MB");
  std::ifstream in(path, std::ios::binary);
  if (!in) throw SceneDataError(source + ": " + what + " cannot be read");
  std::string text;
  if (!readAtMost(in, limits::kDataFileBytes, text))  // grew while being read
    throw SceneDataError(source + ": larger than " + std::to_string(limits::kDataFileBytes >> 20) + " MB");
  // readAtMost also returns true when a read error ends the loop; bad() tells that from a normal
  // end of file.
  if (in.bad()) throw SceneDataError(source + ": " + what + " cannot be read");
  return parseDataText(text, source);
}

}  // namespace outrider
