/*
 * Pins the names, defaults and computed forms of the saved keys, so that a change to any of them
 * shows up as a failure. Defaults are read from a store opened on a new folder, computed names are
 * compared as plain strings, and writes are read back by their literal names.
 */
#include "frontend/SavedKeys.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "tests/support/TempFolder.h"

namespace outrider {
namespace {

TEST(SavedKeys, AFreshDataFolderReadsEveryDefault) {
  const testing::TempFolder folder("outrider-keys-");
  const auto dir = folder.path() / "data";
  auto store = KeyValueStore::open(dir);
  struct Expected {
    const saved::IntKey& key;
    const char* name;
    int value;
  };
  const std::vector<Expected> ints = {
      {saved::ConsentPopUpDisplayed, "ConsentPopUpDisplayed", 0},
      {saved::Consent, "Consent", 0},
      {saved::ConsentVersion, "ConsentVersion", 1},
      {saved::MusicEnabled, "MusicEnabled", 1},
      {saved::Points, "Points", 0},
      {saved::ShieldUpgrade, "ShieldUpgrade", 0},
      {saved::Highscore, "highscore", 0},
      {saved::HighscoreIslands, "highscoreIslands", 0},
  };
  for (const auto& e : ints) {
    // The name is spelled out again in the table because it is what the store uses: a renamed key
    // would no longer find values saved earlier.
    EXPECT_EQ(e.key.name, e.name);
    EXPECT_EQ(saved::read(*store, e.key), e.value) << e.name;
  }
  // A newly added fixed key fails here until it gets a row in the table.
  EXPECT_EQ(saved::fixedIntKeys().size(), ints.size());
  EXPECT_EQ(saved::ConsentInfo.name, "ConsentInfo");
  EXPECT_EQ(saved::read(*store, saved::ConsentInfo), "");
  EXPECT_EQ(saved::read(*store, saved::missionLevelUnlocked(3, 2)), 0);
  EXPECT_EQ(saved::read(*store, saved::transportLevelUnlocked("4")), 0);
}

TEST(SavedKeys, ComputedKeysAndScenes) {
  struct Mission {
    int world, level;
    const char* key;
  };
  // World 10, level 12 shows that numbers are written in full, without padding.
  for (const auto& m : std::vector<Mission>{{1, 3, "Levelw1l3"}, {2, 4, "Levelw2l4"}, {10, 12, "Levelw10l12"}}) {
    EXPECT_EQ(saved::missionLevelUnlocked(m.world, m.level).name, m.key);
    EXPECT_EQ(saved::missionLevelUnlocked(m.world, m.level).fallback, 0);
    EXPECT_EQ(saved::missionLevelScene(m.world, m.level), m.key) << "the key is also the scene name";
  }
  EXPECT_EQ(saved::transportLevelUnlocked("2").name, "2");
  EXPECT_EQ(saved::transportLevelScene("2"), "Level2");
}

TEST(SavedKeys, WritesGoUnderTheTableName) {
  auto store = KeyValueStore::openInMemory();
  saved::write(*store, saved::MusicEnabled, 0);
  saved::write(*store, saved::ConsentInfo, "NPA");
  saved::write(*store, saved::missionLevelUnlocked(2, 4), 1);
  // The fallback of 1 differs from the written 0, so a write under another name would be noticed.
  EXPECT_EQ(store->readInt("MusicEnabled", 1), 0);
  EXPECT_EQ(store->readString("ConsentInfo"), "NPA");
  EXPECT_EQ(store->readInt("Levelw2l4"), 1);
  EXPECT_EQ(saved::read(*store, saved::MusicEnabled), 0);
}

}  // namespace
}  // namespace outrider
