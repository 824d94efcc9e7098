/*
 * Keeps keyed integers and texts in an SQLite table. open picks the database: the file itself, a
 * fresh one that takes over what a damaged one still yields, or one in memory. The constructor
 * then prepares one read and one write statement, which later calls share, so each call must reset
 * them when done. Both typed writes go through write, which tells the observer after the commit;
 * single reads go through readEntry, while entries runs a statement of its own.
 */
#include "platform/store/KeyValueStore.h"

#include <sqlite3.h>

#include <climits>
#include <cstdlib>
#include <iostream>

#include "platform/store/StoreFile.h"

namespace outrider {
namespace {

void report(const std::string& message) { std::cerr << "store: " << message << '\n'; }

// An empty view may have a null data pointer, which SQLite would store as NULL.
void bindText(sqlite3_stmt* stmt, int index, std::string_view text) {
  // SQLITE_TRANSIENT makes SQLite take its own copy, so the caller's text need not outlive this
  // call.
  sqlite3_bind_text64(stmt, index, text.empty() ? "" : text.data(), text.size(), SQLITE_TRANSIENT, SQLITE_UTF8);
}

}  // namespace

std::unique_ptr<KeyValueStore> KeyValueStore::open(const std::filesystem::path& dataDir) {
  using store_file::Verdict;
  const std::string kept = "; settings will not be kept this session";
  if (dataDir.empty()) {
    report("no data folder (no home folder found; pass --data-dir)" + kept);
    return inMemory(OpenStatus::MemoryOnly);
  }
  std::error_code ec;
  std::filesystem::create_directories(dataDir, ec);
  if (ec) {
    report("cannot create data folder " + dataDir.string() + " (" + ec.message() + ")" + kept);
    return inMemory(OpenStatus::MemoryOnly);
  }

  std::filesystem::path file = dataDir / kFileName;
  auto opened = store_file::openChecked(file.string());
  if (opened.verdict == Verdict::Good)
    return std::unique_ptr<KeyValueStore>(
        new KeyValueStore(opened.db, file, opened.created ? OpenStatus::Created : OpenStatus::Opened));
  if (opened.verdict == Verdict::Unusable) {
    report("cannot open " + file.string() + " (" + opened.reason + "); left it untouched" + kept);
    // The salvaged values go into memory only; the status stays MemoryOnly, so keepsWrites tells
    // callers that changes will be lost.
    auto store = inMemory(OpenStatus::MemoryOnly);
    // What was saved before still shows this session.
    if (opened.readOnly)
      for (const auto& [key, value] : store_file::salvage(file)) store->write(key, value);
    return store;
  }

  std::string moveError;
  // The damaged file has to leave this path first, or the second openChecked would meet it again.
  // If the move fails, the session runs in memory.
  auto aside = store_file::moveAside(file, moveError);
  if (!aside) {
    report(file.string() + " is damaged (" + opened.reason + ") and could not be moved aside (" + moveError +
           "); left it untouched" + kept);
    return inMemory(OpenStatus::MemoryOnly);
  }
  auto fresh = store_file::openChecked(file.string());
  if (fresh.verdict != Verdict::Good) {
    report(file.string() + " was damaged (" + opened.reason + ") and moved to " + aside->string() +
           ", but a fresh store cannot be started (" + fresh.reason + ")" + kept);
    return inMemory(OpenStatus::MemoryOnly);
  }
  auto store = std::unique_ptr<KeyValueStore>(new KeyValueStore(fresh.db, file, OpenStatus::Recovered));
  size_t salvaged = 0;
  // Reads from the moved file and counts only the writes that committed. No observer is set yet,
  // so these writes aren't announced to one.
  for (const auto& [key, value] : store_file::salvage(*aside)) salvaged += store->write(key, value) ? 1 : 0;
  report(file.string() + " was damaged (" + opened.reason + "); moved it to " + aside->string() +
         " and started a fresh store" +
         (salvaged ? " with the " + std::to_string(salvaged) + " entries that could still be read" : std::string()));
  return store;
}

std::unique_ptr<KeyValueStore> KeyValueStore::openInMemory() { return inMemory(OpenStatus::Created); }

std::unique_ptr<KeyValueStore> KeyValueStore::inMemory(OpenStatus status) {
  auto opened = store_file::openChecked(":memory:");
  // An in-memory database fails to open only when memory itself runs out.
  if (opened.verdict != store_file::Verdict::Good) std::abort();
  return std::unique_ptr<KeyValueStore>(new KeyValueStore(opened.db, {}, status));
}

// Takes over db, which must already hold the entries table, since both statements are compiled
// against it here.
KeyValueStore::KeyValueStore(sqlite3* db, std::filesystem::path file, OpenStatus status)
    : db_(db), file_(std::move(file)), status_(status) {
  // Keys travel only as bound parameters.
  sqlite3_prepare_v3(db_, "SELECT value FROM entries WHERE key = ?1", -1, SQLITE_PREPARE_PERSISTENT, &select_,
                     nullptr);
  sqlite3_prepare_v3(db_, "INSERT OR REPLACE INTO entries (key, value) VALUES (?1, ?2)", -1,
                     SQLITE_PREPARE_PERSISTENT, &upsert_, nullptr);
}

KeyValueStore::~KeyValueStore() {
  // Statements go first: sqlite3_close_v2 puts off the real close while a statement is still open,
  // and the checkpoint with it.
  sqlite3_finalize(select_);
  sqlite3_finalize(upsert_);
  // Closing the last connection checkpoints the WAL into the file.
  sqlite3_close_v2(db_);
}

// Returns the shared select_ standing on the found row, or null if the key is absent or the read
// failed. The caller must take what it needs and then reset select_; the next readEntry overwrites
// the row.
sqlite3_stmt* KeyValueStore::readEntry(std::string_view key) const {
  sqlite3_reset(select_);
  bindText(select_, 1, key);
  int rc = sqlite3_step(select_);
  if (rc == SQLITE_ROW) return select_;
  if (rc != SQLITE_DONE) report("cannot read " + std::string(key) + " (" + sqlite3_errmsg(db_) + ")");
  return nullptr;
}

int KeyValueStore::readInt(std::string_view key, int fallback) const {
  int value = fallback;
  if (sqlite3_stmt* row = readEntry(key); row && sqlite3_column_type(row, 0) == SQLITE_INTEGER) {
    sqlite3_int64 stored = sqlite3_column_int64(row, 0);
    // We only ever store 32-bit values; anything wider was not written by the game.
    if (stored >= INT_MIN && stored <= INT_MAX) value = static_cast<int>(stored);
  }
  // Ends the read even when no row was found; a statement left on its row would hold a read
  // transaction open and could keep save from emptying the WAL.
  sqlite3_reset(select_);
  return value;
}

std::string KeyValueStore::readString(std::string_view key, std::string_view fallback) const {
  std::string value(fallback);
  if (sqlite3_stmt* row = readEntry(key); row && sqlite3_column_type(row, 0) == SQLITE_TEXT) {
    auto text = reinterpret_cast<const char*>(sqlite3_column_text(row, 0));
    value.assign(text, static_cast<size_t>(sqlite3_column_bytes(row, 0)));
  }
  sqlite3_reset(select_);
  return value;
}

std::vector<std::pair<std::string, StoreValue>> KeyValueStore::entries() const {
  std::vector<std::pair<std::string, StoreValue>> found;
  sqlite3_stmt* all = nullptr;
  if (sqlite3_prepare_v2(db_, "SELECT key, value FROM entries ORDER BY key", -1, &all, nullptr) != SQLITE_OK) {
    report(std::string("cannot read the entries (") + sqlite3_errmsg(db_) + ")");
    return found;
  }
  while (sqlite3_step(all) == SQLITE_ROW) {
    if (sqlite3_column_type(all, 0) != SQLITE_TEXT) continue;
    std::string key(reinterpret_cast<const char*>(sqlite3_column_text(all, 0)),
                    static_cast<size_t>(sqlite3_column_bytes(all, 0)));
    if (sqlite3_column_type(all, 1) == SQLITE_INTEGER) {
      const sqlite3_int64 stored = sqlite3_column_int64(all, 1);
      // Wider integers are dropped rather than cut down: 3000000000 doesn't fit an int, so its key
      // is missing from the result.
      if (stored >= INT_MIN && stored <= INT_MAX) found.emplace_back(std::move(key), static_cast<int>(stored));
    } else if (sqlite3_column_type(all, 1) == SQLITE_TEXT) {
      found.emplace_back(std::move(key), std::string(reinterpret_cast<const char*>(sqlite3_column_text(all, 1)),
                                                     static_cast<size_t>(sqlite3_column_bytes(all, 1))));
    }
  }
  sqlite3_finalize(all);
  return found;
}

bool KeyValueStore::writeInt(std::string_view key, int value) { return write(key, value); }

bool KeyValueStore::writeString(std::string_view key, std::string_view value) {
  return write(key, std::string(value));
}

bool KeyValueStore::write(std::string_view key, const StoreValue& value) {
  sqlite3_reset(upsert_);
  bindText(upsert_, 1, key);
  if (auto* number = std::get_if<int>(&value))
    sqlite3_bind_int64(upsert_, 2, *number);
  else
    bindText(upsert_, 2, std::get<std::string>(value));
  // Outside a transaction each statement commits by itself.
  int rc = sqlite3_step(upsert_);
  // rc already holds the step's outcome; the reset ends the statement whether it worked or not,
  // and clearing the bindings frees the copied key and text.
  sqlite3_reset(upsert_);
  sqlite3_clear_bindings(upsert_);
  if (rc != SQLITE_DONE) {
    report("cannot write " + std::string(key) + " (" + sqlite3_errmsg(db_) + ")");
    return false;
  }
  if (observer_.written) observer_.written(key, value);
  return true;
}

bool KeyValueStore::save() {
  // TRUNCATE copies the whole WAL into the database file, syncs it and cuts the WAL to zero
  // length. It needs other readers and writers out of the way; if they hold on past the busy
  // timeout, this fails and the observer isn't told.
  int rc = sqlite3_wal_checkpoint_v2(db_, nullptr, SQLITE_CHECKPOINT_TRUNCATE, nullptr, nullptr);
  if (rc != SQLITE_OK) {
    report("cannot save (" + std::string(sqlite3_errmsg(db_)) + ")");
    return false;
  }
  if (observer_.saved) observer_.saved();
  return true;
}

}  // namespace outrider
