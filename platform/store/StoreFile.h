#pragma once
// Opening and checking the store's SQLite file, and moving a damaged one aside.

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <variant>

struct sqlite3;

namespace outrider::store_file {

enum class Verdict {
  Good,      // ready for use
  Damaged,   // not a database, corrupt, or not our layout: safe to move aside
  Unusable,  // cannot be opened for another reason (locked, read-only, ...): leave it alone
};

struct OpenResult {
  sqlite3* db = nullptr;  // set only when the verdict is Good
  Verdict verdict = Verdict::Unusable;
  bool created = false;   // the entries table was made just now
  std::string reason;     // why it is not Good
  bool readOnly = false;  // Unusable only because it cannot be written: its entries can still be read
};

// Opens path (":memory:" for a store in memory) and prepares it for use.
OpenResult openChecked(const std::string& path);

// The entries that can still be read from a damaged store file (of our layout),
// each key once; integers outside 32 bits are not ours and are left out.
using SalvagedValue = std::variant<int, std::string>;
std::map<std::string, SalvagedValue> salvage(const std::filesystem::path& damaged);

// Renames the file and its WAL companions to file.damaged-<local time>[-n],
// never replacing anything. Returns the new name of the main file.
std::optional<std::filesystem::path> moveAside(const std::filesystem::path& file, std::string& error);

}  // namespace outrider::store_file
