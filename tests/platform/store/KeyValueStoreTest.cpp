/*
 * Writes integers and strings to a store and reads them back, through the same handle, after a
 * reopen, or after the writing process has died. Tests that need the file use a temporary folder;
 * the rest use openInMemory. Reads mostly pass a default that differs from the expected value, so
 * a missing entry cannot look like a stored one. A reopening test lets the first handle go before
 * it opens the second.
 */
#include "platform/store/KeyValueStore.h"

#include <sys/wait.h>
#include <unistd.h>

#include <climits>

#include "StoreTestSupport.h"

namespace outrider {
namespace {

using testing_support::execSql;
using testing::TempFolder;

struct IntCase {
  std::string key;
  int value;
};
struct StringCase {
  std::string key;
  std::string value;
};

// Keys with quotes and SQL in them must be stored as plain text.
const std::vector<IntCase> kInts = {
    {"Points", 1250},
    {"highscore", INT_MAX},
    {"negative", INT_MIN},
    {"Levelw2l4", 1},
    {"zero", 0},
    {"'); DROP TABLE entries; --", 7},
    {"quote\"and'apostrophe", -3},
    {"", 42},
};
// The "embedded" value is built with an explicit length of 3, since a plain literal would end at
// the zero byte and test only "a".
const std::vector<StringCase> kStrings = {
    {"ConsentInfo", "NPA"},
    {"empty", ""},
    {"unicode", "Zoë ☂ 🏍"},
    {"with\nnewline", "line one\nline two"},
    {"embedded", std::string("a\0b", 3)},
    {"x' OR '1'='1", "still just text"},
};

TEST(KeyValueStore, EntriesSurviveReopening) {
  TempFolder dir;
  {
    // The inner scope destroys this handle, so what is read further down comes from the file and
    // not from the writer's memory.
    auto store = KeyValueStore::open(dir.path());
    EXPECT_EQ(store->openStatus(), KeyValueStore::OpenStatus::Created);
    EXPECT_EQ(store->file(), dir.file(KeyValueStore::kFileName));
    for (const auto& c : kInts) EXPECT_TRUE(store->writeInt(c.key, c.value)) << c.key;
    for (const auto& c : kStrings) EXPECT_TRUE(store->writeString(c.key, c.value)) << c.key;
  }
  auto store = KeyValueStore::open(dir.path());
  EXPECT_EQ(store->openStatus(), KeyValueStore::OpenStatus::Opened);
  // Neither -99 nor "fallback" occurs in the tables, so a lost entry fails here, even the one
  // whose value is 0 or the empty string.
  for (const auto& c : kInts) EXPECT_EQ(store->readInt(c.key, -99), c.value) << c.key;
  for (const auto& c : kStrings) EXPECT_EQ(store->readString(c.key, "fallback"), c.value) << c.key;
}

TEST(KeyValueStore, AbsentKeysReadTheirDefault) {
  auto store = KeyValueStore::openInMemory();
  EXPECT_EQ(store->readInt("MusicEnabled"), 0);
  EXPECT_EQ(store->readInt("MusicEnabled", 1), 1);
  EXPECT_EQ(store->readString("ConsentInfo"), "");
  EXPECT_EQ(store->readString("ConsentInfo", "PA"), "PA");
}

TEST(KeyValueStore, AWriteReplacesTheEntryOfEitherKind) {
  auto store = KeyValueStore::openInMemory();
  store->writeInt("Consent", 1);
  store->writeInt("Consent", 0);
  // The default of 5 tells a stored 0 apart from an absent entry.
  EXPECT_EQ(store->readInt("Consent", 5), 0);

  store->writeString("Consent", "1");
  EXPECT_EQ(store->readString("Consent"), "1");
  // The text "1" is not converted: asking for the wrong kind gives the default, just as for an
  // absent key.
  EXPECT_EQ(store->readInt("Consent", 5), 5) << "a string entry is not an integer";

  store->writeInt("Consent", 2);
  EXPECT_EQ(store->readInt("Consent"), 2);
  EXPECT_EQ(store->readString("Consent", "none"), "none") << "an integer entry is not a string";
}

// Values put into the file by something other than the game read as absent.
TEST(KeyValueStore, ForeignValuesReadAsTheDefault) {
  TempFolder dir;
  // The returned handle is a temporary that dies at the semicolon. It leaves behind a file with
  // the entries table, which the INSERT below needs.
  KeyValueStore::open(dir.path());
  execSql(dir.file(KeyValueStore::kFileName),
          "INSERT INTO entries VALUES ('real', 1.5), ('blob', x'0102'), ('null', NULL),"
          " ('wide', 4294967296), ('text', '12')");
  auto store = KeyValueStore::open(dir.path());
  ASSERT_EQ(store->openStatus(), KeyValueStore::OpenStatus::Opened);
  // "wide" is 2^32, which would become 0 if it were cut to 32 bits; reading -1 shows that it is
  // rejected instead. "text" holds digits but is still a string.
  for (const char* key : {"real", "blob", "null", "wide", "text"}) EXPECT_EQ(store->readInt(key, -1), -1) << key;
  for (const char* key : {"real", "blob", "null", "wide"}) EXPECT_EQ(store->readString(key, "d"), "d") << key;
  EXPECT_EQ(store->readString("text"), "12");
}

// A write is committed when it returns: a game killed right after it keeps it.
TEST(KeyValueStore, AWriteSurvivesTheGameBeingKilled) {
  TempFolder dir;
  pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    // Releasing the pointer keeps the destructor from running, so nothing can be flushed by a tidy
    // close.
    auto store = KeyValueStore::open(dir.path()).release();  // never closed
    bool ok = store->writeInt("highscore", 314) && store->writeString("ConsentInfo", "PA");
    // The child reports through its exit code, as a failed expectation in it would not reach the
    // parent's test result. _exit also skips exit handlers and static destructors.
    _exit(ok ? 0 : 1);
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  // WEXITSTATUS has a meaning only after a normal exit, hence the order of the two checks.
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  auto store = KeyValueStore::open(dir.path());
  EXPECT_EQ(store->openStatus(), KeyValueStore::OpenStatus::Opened);
  EXPECT_EQ(store->readInt("highscore"), 314);
  EXPECT_EQ(store->readString("ConsentInfo"), "PA");
}

TEST(KeyValueStore, ObserverHearsEachWriteAndSave) {
  TempFolder dir;
  auto store = KeyValueStore::open(dir.path());
  std::vector<std::string> heard;
  store->setObserver({
      [&](std::string_view key, const StoreValue& value) {
        // Strings are logged in quotes so that the integer 1 and the string "1" would give
        // different lines.
        heard.push_back(std::string(key) + "=" +
                        (std::holds_alternative<int>(value) ? std::to_string(std::get<int>(value))
                                                            : "'" + std::get<std::string>(value) + "'"));
      },
      [&] { heard.push_back("save"); },
  });
  store->writeInt("ConsentPopUpDisplayed", 1);
  store->writeString("ConsentInfo", "NPA");
  EXPECT_TRUE(store->save());
  // Comparing the whole list also checks the order and that no call is heard twice.
  EXPECT_EQ(heard, (std::vector<std::string>{"ConsentPopUpDisplayed=1", "ConsentInfo='NPA'", "save"}));

  // After a save the file alone holds everything: no journal is needed to read it.
  EXPECT_EQ(std::filesystem::file_size(dir.file(std::string(KeyValueStore::kFileName) + "-wal")), 0u);
}

TEST(KeyValueStore, AnObserverIsOptional) {
  auto store = KeyValueStore::openInMemory();
  EXPECT_TRUE(store->writeInt("Points", 3));
  EXPECT_TRUE(store->save());
  // One callback may be null while the other is set; the write below must still succeed and be
  // stored.
  store->setObserver({nullptr, [] {}});
  EXPECT_TRUE(store->writeInt("Points", 4));
  EXPECT_EQ(store->readInt("Points"), 4);
}

}  // namespace
}  // namespace outrider
