/*
 * Reads and writes whole binary files, reporting failure through the return value. A write goes to
 * a temporary file first and reaches the target name only by a rename, after the data has been
 * flushed.
 */
#include "platform/core/CacheFile.h"

#include <fstream>
#include <system_error>
#include <unistd.h>

namespace outrider {

bool readWholeFile(const std::filesystem::path& path, std::vector<std::uint8_t>& out) {
  // Opening at the end makes tellg give the size.
  std::ifstream in(path, std::ios::binary | std::ios::ate);
  if (!in) return false;
  const std::streamoff size = in.tellg();
  if (size < 0) return false;
  out.resize(static_cast<std::size_t>(size));
  in.seekg(0);
  return static_cast<bool>(in.read(reinterpret_cast<char*>(out.data()), size));
}

bool replaceFile(const std::filesystem::path& path, const std::vector<std::uint8_t>& data, std::string& problem) {
  std::error_code ec;
  // An error here isn't checked, as opening the temporary file then fails and is reported.
  std::filesystem::create_directories(path.parent_path(), ec);
  std::filesystem::path temporary = path;
  // The process id keeps two processes from writing to the same temporary file.
  temporary += ".tmp" + std::to_string(::getpid());
  {
    std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
    if (!out || !out.write(reinterpret_cast<const char*>(data.data()), static_cast<std::streamsize>(data.size())) ||
        !out.flush()) {
      problem = "cannot write " + temporary.string();
      out.close();
      std::filesystem::remove(temporary, ec);
      return false;
    }
  }
  std::filesystem::rename(temporary, path, ec);
  if (ec) {
    problem = "cannot replace " + path.string() + ": " + ec.message();
    std::filesystem::remove(temporary, ec);
    return false;
  }
  return true;
}

}  // namespace outrider
