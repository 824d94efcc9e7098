#pragma once
// The game's persistent settings: a flat map from text keys to integers or
// strings in one SQLite file. Every write is committed at once, so a crash
// loses nothing that was written; save() also makes it survive a power cut.
//
// Opening never fails: a damaged file is moved aside (kept, never deleted) and
// a fresh store started; when the file cannot be used at all the store lives in
// memory for the session. Either way one message goes to stderr.

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace outrider {

using StoreValue = std::variant<int, std::string>;

// Told about every committed write and every save (the runtime logs them).
struct StoreObserver {
  std::function<void(std::string_view key, const StoreValue& value)> written;
  std::function<void()> saved;
};

class KeyValueStore {
 public:
  // How open() found the file.
  enum class OpenStatus {
    Opened,      // an existing good store
    Created,     // no store yet: a new, empty one
    Recovered,   // the file was damaged, moved aside, and a new one started
    MemoryOnly,  // the file could not be used (left untouched); nothing is kept
  };

  static constexpr const char* kFileName = "store.sqlite";

  // Opens dataDir/store.sqlite, creating the folder and the file as needed.
  static std::unique_ptr<KeyValueStore> open(const std::filesystem::path& dataDir);
  // A store that keeps nothing past its own lifetime (tests, tools).
  static std::unique_ptr<KeyValueStore> openInMemory();

  ~KeyValueStore();
  KeyValueStore(const KeyValueStore&) = delete;
  KeyValueStore& operator=(const KeyValueStore&) = delete;

  // The stored value, or fallback when the key is absent or holds the other kind.
  int readInt(std::string_view key, int fallback = 0) const;
  std::string readString(std::string_view key, std::string_view fallback = {}) const;

  // Every entry the game could have written (32-bit whole numbers and texts),
  // in key order: what a replay starts from.
  std::vector<std::pair<std::string, StoreValue>> entries() const;

  // Replaces the entry (of either kind). False, with a message on stderr,
  // when the write could not be committed.
  bool writeInt(std::string_view key, int value);
  bool writeString(std::string_view key, std::string_view value);

  // Flushes every committed write to the disk itself.
  bool save();

  void setObserver(StoreObserver observer) { observer_ = std::move(observer); }

  OpenStatus openStatus() const { return status_; }
  // False when the file could not be used: what is written now ends with the
  // session, so nothing may be shown to the player as saved.
  bool keepsWrites() const { return status_ != OpenStatus::MemoryOnly; }
  // The file in use; empty for a store in memory.
  const std::filesystem::path& file() const { return file_; }

 private:
  KeyValueStore(sqlite3* db, std::filesystem::path file, OpenStatus status);
  static std::unique_ptr<KeyValueStore> inMemory(OpenStatus status);
  bool write(std::string_view key, const StoreValue& value);
  sqlite3_stmt* readEntry(std::string_view key) const;

  sqlite3* db_ = nullptr;
  sqlite3_stmt* select_ = nullptr;
  sqlite3_stmt* upsert_ = nullptr;
  std::filesystem::path file_;
  OpenStatus status_;
  StoreObserver observer_;
};

// $XDG_DATA_HOME/outrider, else ~/.local/share/outrider; empty when there is
// no home folder to be found.
std::filesystem::path defaultDataDir();

}  // namespace outrider
