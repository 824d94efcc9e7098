#include "platform/store/StoreFile.h"

#include <sqlite3.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <fstream>
#include <vector>

#include "platform/core/Limits.h"

namespace outrider::store_file {
namespace {

constexpr const char* kCreateTable =
    "CREATE TABLE entries (key TEXT PRIMARY KEY NOT NULL, value) WITHOUT ROWID";

bool isDamage(int code) {
  int primary = code & 0xff;
  return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT;
}

OpenResult fail(sqlite3* db, int code, std::string reason) {
  sqlite3_close_v2(db);
  return {nullptr, isDamage(code) ? Verdict::Damaged : Verdict::Unusable, false, std::move(reason)};
}

OpenResult damaged(sqlite3* db, std::string reason) {
  sqlite3_close_v2(db);
  return {nullptr, Verdict::Damaged, false, std::move(reason)};
}

// Runs sql and collects the first column of every row as text.
int queryColumn(sqlite3* db, const char* sql, std::vector<std::string>& rows) {
  sqlite3_stmt* stmt = nullptr;
  int rc = sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr);
  while (rc == SQLITE_OK && (rc = sqlite3_step(stmt)) == SQLITE_ROW) {
    const unsigned char* text = sqlite3_column_text(stmt, 0);
    rows.emplace_back(text ? reinterpret_cast<const char*>(text) : "");
    rc = SQLITE_OK;
  }
  sqlite3_finalize(stmt);
  return rc == SQLITE_DONE ? SQLITE_OK : rc;
}

std::string error(sqlite3* db) { return sqlite3_errmsg(db); }

bool isEmptyFile(const std::string& path) {
  std::error_code ec;
  return std::filesystem::is_regular_file(path, ec) && std::filesystem::file_size(path, ec) == 0 && !ec;
}

// A non-empty file that does not even start like a database. Caught before SQLite
// sees it, as SQLite would otherwise reset the journal files beside it.
bool lacksDatabaseHeader(const std::string& path) {
  static const char kHeader[16] = {'S', 'Q', 'L', 'i', 't', 'e', ' ', 'f', 'o', 'r', 'm', 'a', 't', ' ', '3', '\0'};
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;  // absent or unreadable: SQLite will say which
  char header[sizeof kHeader] = {};
  in.read(header, sizeof header);
  return in.gcount() > 0 && (in.gcount() < static_cast<std::streamsize>(sizeof header) ||
                             std::memcmp(header, kHeader, sizeof header) != 0);
}

}  // namespace

OpenResult openChecked(const std::string& path) {
  if (path != ":memory:" && lacksDatabaseHeader(path)) return {nullptr, Verdict::Damaged, false, "not a database"};
  // The game always writes its table at once: an empty file was cut short.
  if (path != ":memory:" && isEmptyFile(path)) return {nullptr, Verdict::Damaged, false, "the file is empty"};
  sqlite3* db = nullptr;
  int rc = sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
  if (rc != SQLITE_OK) return fail(db, rc, db ? error(db) : sqlite3_errstr(rc));
  // SQLite falls back to reading a file it may not write; every write would then fail.
  if (sqlite3_db_readonly(db, "main") == 1) {
    OpenResult result = fail(db, SQLITE_READONLY, "the file cannot be written");
    result.readOnly = true;
    return result;
  }
  sqlite3_extended_result_codes(db, 1);
  // Closing a file found damaged must not write its journal into it first.
  sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
  // Another copy of the game may hold the file for a moment; wait rather than fail.
  sqlite3_busy_timeout(db, 2000);

  // The first real read: a file that is not a database fails here.
  std::vector<std::string> schema;
  rc = queryColumn(db, "SELECT type || ' ' || name FROM sqlite_schema", schema);
  if (rc != SQLITE_OK) return fail(db, rc, error(db));

  bool created = schema.empty();
  if (!created) {
    // Exactly our one table with its two columns, nothing else (no triggers or views
    // that would run on our writes).
    if (schema != std::vector<std::string>{"table entries"}) return damaged(db, "not a store of this game");
    std::vector<std::string> columns;
    rc = queryColumn(db, "SELECT name FROM pragma_table_info('entries')", columns);
    if (rc != SQLITE_OK) return fail(db, rc, error(db));
    if (columns != std::vector<std::string>{"key", "value"}) return damaged(db, "unexpected table layout");
    std::vector<std::string> check;
    rc = queryColumn(db, "PRAGMA quick_check", check);
    if (rc != SQLITE_OK) return fail(db, rc, error(db));
    if (check != std::vector<std::string>{"ok"}) return damaged(db, check.empty() ? "integrity check failed" : check.front());
  }

  // WAL with NORMAL sync: a committed write survives a crash of the game; save()
  // checkpoints to make it survive a power cut too.
  std::vector<std::string> mode;
  rc = queryColumn(db, "PRAGMA journal_mode=WAL", mode);
  if (rc == SQLITE_OK) rc = sqlite3_exec(db, "PRAGMA synchronous=NORMAL", nullptr, nullptr, nullptr);
  if (rc == SQLITE_OK && created) rc = sqlite3_exec(db, kCreateTable, nullptr, nullptr, nullptr);
  if (rc != SQLITE_OK) return fail(db, rc, error(db));
  sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
  return {db, Verdict::Good, created, {}};
}

namespace {

// A file name as an SQLite URI path: the few characters a URI gives meaning to are escaped.
std::string uriPath(const std::filesystem::path& file) {
  std::string uri = "file:";
  for (char c : std::filesystem::absolute(file).string()) {
    if (c == '%' || c == '?' || c == '#') {
      char escaped[4];
      std::snprintf(escaped, sizeof escaped, "%%%02X", static_cast<unsigned char>(c));
      uri += escaped;
    } else {
      uri += c;
    }
  }
  return uri + "?immutable=1";
}

// Reads entries in one key order until the first error; damage in the middle of
// the table stops a scan, so both orders together reach the rows on either side.
void scanEntries(sqlite3* db, const char* sql, std::map<std::string, SalvagedValue>& rows) {
  sqlite3_stmt* stmt = nullptr;
  if (sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr) != SQLITE_OK) return void(sqlite3_finalize(stmt));
  while (sqlite3_step(stmt) == SQLITE_ROW && rows.size() < limits::kSalvagedEntries) {
    if (sqlite3_column_type(stmt, 0) != SQLITE_TEXT) continue;
    std::string key(reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0)),
                    static_cast<size_t>(sqlite3_column_bytes(stmt, 0)));
    int type = sqlite3_column_type(stmt, 1);
    if (type == SQLITE_INTEGER) {
      sqlite3_int64 number = sqlite3_column_int64(stmt, 1);
      if (number >= INT_MIN && number <= INT_MAX) rows.emplace(std::move(key), static_cast<int>(number));
    } else if (type == SQLITE_TEXT) {
      rows.emplace(std::move(key), std::string(reinterpret_cast<const char*>(sqlite3_column_text(stmt, 1)),
                                               static_cast<size_t>(sqlite3_column_bytes(stmt, 1))));
    }
  }
  sqlite3_finalize(stmt);
}

std::string localTimestamp() {
  std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  char text[32];
  std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &local);
  return text;
}

const char* const kCompanions[] = {"", "-wal", "-shm"};

std::filesystem::path withSuffix(const std::filesystem::path& file, const char* suffix) {
  return std::filesystem::path(file.string() + suffix);
}

// rename() that fails instead of replacing an existing target. A hard link is
// atomic about that; file systems without hard links fall back to a check first.
int moveNoReplace(const std::filesystem::path& from, const std::filesystem::path& to) {
  if (::link(from.c_str(), to.c_str()) == 0) return ::unlink(from.c_str()) == 0 ? 0 : errno;
  if (errno == EEXIST || errno == ENOENT) return errno;
  std::error_code ec;
  if (std::filesystem::exists(std::filesystem::symlink_status(to, ec))) return EEXIST;
  return std::rename(from.c_str(), to.c_str()) == 0 ? 0 : errno;
}

bool nameIsFree(const std::filesystem::path& aside) {
  std::error_code ec;
  for (const char* suffix : kCompanions)
    if (std::filesystem::exists(std::filesystem::symlink_status(withSuffix(aside, suffix), ec))) return false;
  return true;
}

}  // namespace

std::map<std::string, SalvagedValue> salvage(const std::filesystem::path& damaged) {
  std::map<std::string, SalvagedValue> rows;
  sqlite3* db = nullptr;
  // Read only and immutable: nothing is written to the damaged file or beside it.
  if (sqlite3_open_v2(uriPath(damaged).c_str(), &db, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr) == SQLITE_OK) {
    scanEntries(db, "SELECT key, value FROM entries ORDER BY key", rows);
    scanEntries(db, "SELECT key, value FROM entries ORDER BY key DESC", rows);
  }
  sqlite3_close_v2(db);
  return rows;
}

std::optional<std::filesystem::path> moveAside(const std::filesystem::path& file, std::string& error) {
  std::string base = file.string() + ".damaged-" + localTimestamp();
  for (int n = 1; n < 1000; ++n) {
    std::filesystem::path aside = n == 1 ? base : base + "-" + std::to_string(n);
    if (!nameIsFree(aside)) continue;
    int err = moveNoReplace(file, aside);
    if (err == EEXIST) continue;
    if (err != 0) {
      error = std::strerror(err);
      return std::nullopt;
    }
    // The journal files belong with the file they journal; a stale one left behind
    // could be replayed into the fresh store.
    for (const char* suffix : {"-wal", "-shm"}) {
      std::error_code ec;
      auto companion = withSuffix(file, suffix);
      if (!std::filesystem::exists(std::filesystem::symlink_status(companion, ec))) continue;
      err = moveNoReplace(companion, withSuffix(aside, suffix));
      if (err != 0 && err != ENOENT) {
        error = std::string("moved the file but not its ") + suffix + " file: " + std::strerror(err);
        return std::nullopt;
      }
    }
    return aside;
  }
  error = "no free name to move it to";
  return std::nullopt;
}

}  // namespace outrider::store_file
