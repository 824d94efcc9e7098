/*
 * Opens stores whose file is damaged, locked, read-only or blocked, and checks what becomes of the
 * file, the session and the messages on stderr. Damage ends in Recovered: the file is moved aside
 * with its journal and a new store takes its place, holding whatever entries could be read.
 * Trouble that is not damage ends in MemoryOnly, with the file left where it is. Most tests
 * prepare a folder, open it through openCapturing, then compare status, message and bytes with
 * what they noted before opening.
 */
#include <sys/wait.h>
#include <unistd.h>

#include <functional>

#include "StoreTestSupport.h"
#include "platform/store/KeyValueStore.h"

namespace outrider {
namespace {

using testing_support::execSql;
using testing_support::filesStartingWith;
using testing_support::readBytes;
using testing::TempFolder;
using testing_support::writeBytes;
using Status = KeyValueStore::OpenStatus;

const std::string kFile = KeyValueStore::kFileName;
// Built from kFile, so it has to stay below it: globals in one source file are initialised in
// order of definition.
const std::string kAsidePrefix = kFile + ".damaged-";

// Opens a store and returns what was printed to stderr meanwhile. The text replaces the old
// content of messages, so one string can serve several opens. GoogleTest allows one stderr capture
// at a time, so calls cannot be nested.
std::unique_ptr<KeyValueStore> openCapturing(const std::filesystem::path& dir, std::string& messages) {
  ::testing::internal::CaptureStderr();
  auto store = KeyValueStore::open(dir);
  messages = ::testing::internal::GetCapturedStderr();
  return store;
}

// The moved-aside store files, without their journals.
std::vector<std::filesystem::path> asideStores(const std::filesystem::path& dir) {
  // Journals moved aside begin with the same prefix as their store and have to be filtered out, or
  // one damaged store would count as several.
  auto found = filesStartingWith(dir, kAsidePrefix);
  std::erase_if(found, [](const auto& f) {
    auto name = f.string();
    return name.ends_with("-wal") || name.ends_with("-shm");
  });
  return found;
}

// Counts newlines, so a message counts only if it ends its line.
int lineCount(const std::string& text) { return static_cast<int>(std::count(text.begin(), text.end(), '\n')); }

// A good store holding a few hundred entries, closed.
void makeGoodStore(const std::filesystem::path& dir, int entries = 300) {
  auto store = KeyValueStore::open(dir);
  // The value follows from the index, so tests can work it out again: key1 holds forty 'b', and
  // key299 forty 'n', as 299 % 26 is 13.
  for (int i = 0; i < entries; ++i) store->writeString("key" + std::to_string(i), std::string(40, 'a' + i % 26));
}

// One way to spoil a store. apply is given the path of a file that does not exist yet and has to
// create it.
struct Damage {
  const char* name;
  std::function<void(const std::filesystem::path& file)> apply;
};

const std::vector<Damage> kDamage = {
    // The game writes its table as it creates the file: an empty one was cut short.
    {"an empty file", [](const auto& f) { writeBytes(f, ""); }},
    {"a text file", [](const auto& f) { writeBytes(f, "MusicEnabled=1\nPoints=20\n"); }},
    {"random bytes", [](const auto& f) {
       std::string bytes;
       // A fixed formula gives the same bytes on each run: 13, then 151, and so on. The first byte
       // already differs from the 'S' that starts an SQLite file.
       for (int i = 0; i < 8192; ++i) bytes.push_back(static_cast<char>((i * 7919 + 13) % 251));
       writeBytes(f, bytes);
     }},
    {"a database header over garbage",
     [](const auto& f) { writeBytes(f, std::string("SQLite format 3\0", 16) + std::string(4080, '\x5a')); }},
    {"a database of something else", [](const auto& f) { execSql(f, "CREATE TABLE scores (name TEXT, points INT)"); }},
    {"our table with other columns",
     [](const auto& f) { execSql(f, "CREATE TABLE entries (key TEXT PRIMARY KEY, kind INT, value)"); }},
    {"our table with a trigger on it", [](const auto& f) {
       // Table and entry are valid here; only the trigger is wrong. It empties the table after
       // each insert, so a store that accepted this file would lose what it is given.
       makeGoodStore(f.parent_path(), 1);
       execSql(f, "CREATE TRIGGER t AFTER INSERT ON entries BEGIN DELETE FROM entries; END");
     }},
    {"pages overwritten in the middle", [](const auto& f) {
       makeGoodStore(f.parent_path());
       std::string bytes = readBytes(f);
       ASSERT_GT(bytes.size(), 12288u);
       // Overwrites bytes 4096 to 12287 and spares the first 4096, so the file still starts with a
       // proper SQLite header and the damage shows only further in.
       for (size_t i = 4096; i < 12288; ++i) bytes[i] = static_cast<char>(i * 31);
       writeBytes(f, bytes);
     }},
};

// Each kind of damage: the file is kept byte for byte under a new name, one message
// says so, and a fresh empty store works and stays after a reopen.
TEST(StoreRecovery, ADamagedFileIsMovedAsideAndAFreshStoreStarted) {
  for (const auto& damage : kDamage) {
    SCOPED_TRACE(damage.name);
    TempFolder dir;
    damage.apply(dir.file(kFile));
    // Leftover journal files from the writer's connection are not part of the damage.
    std::filesystem::remove(dir.file(kFile + "-wal"));
    std::filesystem::remove(dir.file(kFile + "-shm"));
    // Read before the store is opened, since opening moves the file away.
    std::string original = readBytes(dir.file(kFile));

    std::string messages;
    auto store = openCapturing(dir.path(), messages);
    ASSERT_NE(store, nullptr);
    EXPECT_EQ(store->openStatus(), Status::Recovered);
    EXPECT_EQ(lineCount(messages), 1) << messages;
    EXPECT_NE(messages.find("damaged"), std::string::npos) << messages;

    auto aside = asideStores(dir.path());
    ASSERT_EQ(aside.size(), 1u);
    EXPECT_NE(messages.find(aside[0].string()), std::string::npos) << "the message names where the file went";
    // Compared with == inside EXPECT_TRUE, because EXPECT_EQ would print both binary files on a
    // failure.
    EXPECT_TRUE(readBytes(aside[0]) == original) << "the damaged file is kept as it was";

    EXPECT_EQ(store->readString("key1", "fresh"), "fresh");
    EXPECT_TRUE(store->writeInt("Points", 9));
    // The old handle has to be closed first: in the assignment below, the new store is opened
    // before the old pointer is replaced.
    store.reset();
    store = openCapturing(dir.path(), messages);
    // Opened with no message shows that the replacement is a sound file and is not moved aside in
    // turn.
    EXPECT_EQ(store->openStatus(), Status::Opened);
    EXPECT_EQ(messages, "");
    EXPECT_EQ(store->readInt("Points"), 9);
  }
}

TEST(StoreRecovery, AnEarlierDamagedFileIsNeverReplaced) {
  TempFolder dir;
  std::string messages;
  for (const char* content : {"first damage", "second damage", "third damage"}) {
    // Overwrites the new store that the previous round left under this name; that round's handle
    // has gone at the end of the loop body.
    writeBytes(dir.file(kFile), content);
    auto store = openCapturing(dir.path(), messages);
    EXPECT_EQ(store->openStatus(), Status::Recovered);
  }
  // All three happen within a second or two, so at least two share a timestamp.
  auto aside = asideStores(dir.path());
  ASSERT_EQ(aside.size(), 3u);
  std::vector<std::string> contents;
  for (const auto& file : aside) contents.push_back(readBytes(file));
  // The files come sorted by name, which need not be the order they were made in, so the contents
  // are sorted before the comparison.
  std::sort(contents.begin(), contents.end());
  EXPECT_EQ(contents, (std::vector<std::string>{"first damage", "second damage", "third damage"}));
}

TEST(StoreRecovery, TheJournalOfADamagedFileGoesWithIt) {
  TempFolder dir;
  writeBytes(dir.file(kFile), "not a database");
  writeBytes(dir.file(kFile + "-wal"), "its journal");
  std::string messages;
  auto store = openCapturing(dir.path(), messages);
  EXPECT_EQ(store->openStatus(), Status::Recovered);
  auto aside = asideStores(dir.path());
  ASSERT_EQ(aside.size(), 1u);
  EXPECT_EQ(readBytes(aside[0]), "not a database");
  // SQLite finds a journal by adding "-wal" to the database's name, so the pair has to be renamed
  // alike to stay together.
  EXPECT_EQ(readBytes(aside[0].string() + "-wal"), "its journal");
}

// A damaged file whose last writes still sit in its journal: neither is changed.
TEST(StoreRecovery, ADamagedFileIsMovedWithItsUnappliedJournal) {
  TempFolder dir;
  makeGoodStore(dir.path());
  pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    // A normal close of the last connection would copy the journal into the file and delete it.
    // Leaving through _exit keeps "late" in the journal alone.
    auto store = KeyValueStore::open(dir.path()).release();  // killed before it can close
    _exit(store->writeInt("late", 1) ? 0 : 1);
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);

  std::string bytes = readBytes(dir.file(kFile));
  // The file is spoiled only after the child has ended, so its write met a good store.
  for (size_t i = 4096; i < 12288; ++i) bytes[i] = static_cast<char>(i * 31);
  writeBytes(dir.file(kFile), bytes);
  std::string journal = readBytes(dir.file(kFile + "-wal"));
  // Without a journal at this point the rest of the test would prove nothing.
  ASSERT_FALSE(journal.empty());

  std::string messages;
  auto store = openCapturing(dir.path(), messages);
  EXPECT_EQ(store->openStatus(), Status::Recovered) << messages;
  auto aside = asideStores(dir.path());
  ASSERT_EQ(aside.size(), 1u);
  // Merely opening such a file with SQLite can apply the journal and so change both; the byte
  // comparisons would catch that.
  EXPECT_TRUE(readBytes(aside[0]) == bytes) << "the damaged file is kept as it was";
  EXPECT_TRUE(readBytes(aside[0].string() + "-wal") == journal) << "its journal is kept as it was";
}

// The rows on either side of a damaged page are taken over; every one of them
// holds the value it was written with.
TEST(StoreRecovery, TheEntriesThatCanStillBeReadAreTakenOver) {
  TempFolder dir;
  makeGoodStore(dir.path());
  std::string bytes = readBytes(dir.file(kFile));
  // With more than 16384 bytes there is data after the damaged stretch as well as before it, so
  // rows on both sides can be looked for.
  ASSERT_GT(bytes.size(), 16384u);
  for (size_t i = 8192; i < 12288; ++i) bytes[i] = static_cast<char>(i * 31);
  writeBytes(dir.file(kFile), bytes);

  std::string messages;
  auto store = openCapturing(dir.path(), messages);
  EXPECT_EQ(store->openStatus(), Status::Recovered);
  EXPECT_EQ(lineCount(messages), 1) << messages;
  int kept = 0;
  for (int i = 0; i < 300; ++i) {
    std::string value = store->readString("key" + std::to_string(i), "lost");
    // Stored values are forty equal letters, so "lost" can only be the default.
    if (value == "lost") continue;
    ++kept;
    EXPECT_EQ(value, std::string(40, 'a' + i % 26)) << i;
  }
  EXPECT_GT(kept, 150) << "most rows sit outside one damaged page";
  // At least one entry has to be missing, or the damage touched no row and the test shows nothing.
  EXPECT_LT(kept, 300);
  // The number in the message has to match the entries counted here, not an estimate.
  EXPECT_NE(messages.find("with the " + std::to_string(kept) + " entries that could still be read"), std::string::npos)
      << messages;
}

// SQLite opens a file it may not write for reading only; the game must not
// take that for a store that keeps what it is given.
TEST(StoreRecovery, AFileThatCannotBeWrittenIsToldAtOnce) {
  if (::geteuid() == 0) GTEST_SKIP() << "root may write any file";
  TempFolder dir;
  makeGoodStore(dir.path(), 3);
  // Taken away only after makeGoodStore has closed its handle, as it needs to write.
  std::filesystem::permissions(dir.file(kFile), std::filesystem::perms::owner_read);
  std::string messages;
  auto store = openCapturing(dir.path(), messages);
  EXPECT_EQ(store->openStatus(), Status::MemoryOnly);
  EXPECT_FALSE(store->keepsWrites());
  EXPECT_EQ(lineCount(messages), 1) << messages;
  EXPECT_NE(messages.find("cannot be written"), std::string::npos) << messages;
  EXPECT_EQ(store->readString("key1"), std::string(40, 'b')) << "what was saved still shows";
  // A true result here means only that the session's store took the value; keepsWrites tells
  // whether it will last.
  EXPECT_TRUE(store->writeInt("Points", 4)) << "the session runs on a store in memory";
  std::filesystem::permissions(dir.file(kFile), std::filesystem::perms::owner_all);
  // The permissions are back, so the file can be opened normally. Points is absent from it, which
  // proves that the write above stayed in memory.
  EXPECT_EQ(KeyValueStore::open(dir.path())->readInt("Points", -1), -1);
}

TEST(StoreRecovery, AStoreFromAnotherRunIsKeptAsItIs) {
  TempFolder dir;
  makeGoodStore(dir.path());
  std::string messages;
  auto store = openCapturing(dir.path(), messages);
  EXPECT_EQ(store->openStatus(), Status::Opened);
  EXPECT_TRUE(store->keepsWrites());
  EXPECT_EQ(messages, "");
  EXPECT_EQ(store->readString("key299"), std::string(40, 'a' + 299 % 26));
}

// Files that cannot be used for reasons other than damage are left alone; the
// session runs on a store in memory.
TEST(StoreRecovery, AnUnusablePlaceLeavesEverythingUntouched) {
  // prepare runs before the open and makes the obstacle; untouched is what must still exist
  // afterwards.
  struct Case {
    const char* name;
    std::function<std::filesystem::path(const TempFolder&)> prepare;  // returns the data folder to open
    std::filesystem::path untouched;                                   // relative to the temp folder
  };
  const std::vector<Case> cases = {
      {"the data folder is a file",
       [](const TempFolder& d) {
         writeBytes(d.file("data"), "a file");
         return d.file("data");
       },
       "data"},
      {"the store's name is taken by a folder",
       [](const TempFolder& d) {
         // The inner folder makes the obstacle non-empty and gives the test something to look for
         // once the store has been opened.
         std::filesystem::create_directories(d.file("data") / kFile / "inside");
         return d.file("data");
       },
       std::filesystem::path("data") / kFile / "inside"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TempFolder temp;
    auto dataDir = c.prepare(temp);
    std::string messages;
    auto store = openCapturing(dataDir, messages);
    ASSERT_NE(store, nullptr);
    EXPECT_EQ(store->openStatus(), Status::MemoryOnly);
    // Writes succeed in this state, as the last lines of the loop show, so callers have to ask
    // keepsWrites before they report anything as saved.
    EXPECT_FALSE(store->keepsWrites()) << "nothing written this session may be shown as saved";
    EXPECT_EQ(lineCount(messages), 1) << messages;
    EXPECT_TRUE(std::filesystem::exists(temp.path() / c.untouched));
    EXPECT_TRUE(store->writeInt("Points", 5));
    EXPECT_EQ(store->readInt("Points"), 5);
  }
}

TEST(StoreRecovery, AStoreLockedByAnotherProgramIsNotTakenForDamage) {
  TempFolder dir;
  {
    // Closed at the end of the scope, so that the raw connection below can take the lock.
    auto store = KeyValueStore::open(dir.path());
    store->writeInt("highscore", 77);
  }
  sqlite3* holder = nullptr;
  ASSERT_EQ(sqlite3_open(dir.file(kFile).c_str(), &holder), SQLITE_OK);
  // The lock is held by a second connection in the same process until the COMMIT and close below,
  // so it covers the whole open in between.
  ASSERT_EQ(sqlite3_exec(holder, "PRAGMA locking_mode=EXCLUSIVE; BEGIN EXCLUSIVE;", nullptr, nullptr, nullptr),
            SQLITE_OK);

  std::string messages;
  auto store = openCapturing(dir.path(), messages);
  EXPECT_EQ(store->openStatus(), Status::MemoryOnly);
  EXPECT_EQ(lineCount(messages), 1) << messages;
  // A lock says nothing about the content: moving the file would take a good store away from the
  // program using it.
  EXPECT_TRUE(asideStores(dir.path()).empty());

  sqlite3_exec(holder, "COMMIT", nullptr, nullptr, nullptr);
  // Ending the transaction is not enough: in exclusive locking mode a connection keeps its lock
  // until it closes.
  sqlite3_close(holder);
  store = KeyValueStore::open(dir.path());
  EXPECT_EQ(store->openStatus(), Status::Opened);
  // The value from before the lock shows that the failed open left the file intact.
  EXPECT_EQ(store->readInt("highscore"), 77);
}

}  // namespace
}  // namespace outrider
