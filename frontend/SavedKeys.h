#pragma once
// Every key the game keeps in the key-value store, with its kind and the value
// read when it is absent. Readers and writers go through here, never through
// literal key strings of their own.

#include <string>
#include <string_view>
#include <vector>

#include "platform/store/KeyValueStore.h"

namespace outrider::saved {

struct IntKey {
  std::string name;
  int fallback = 0;
};

struct TextKey {
  std::string name;
  std::string fallback;
};

// 1 once the player has answered the consent pop-up.
extern const IntKey ConsentPopUpDisplayed;
// 1 = agreed to personalised adverts, 0 = declined; anything else is invalid.
extern const IntKey Consent;
// "PA" after agreeing, "NPA" after declining; anything else is invalid.
extern const TextKey ConsentInfo;
// Version of the consent text that was answered.
extern const IntKey ConsentVersion;
// 1 = menu music on, 0 = off.
extern const IntKey MusicEnabled;
// The balance of points for upgrades.
extern const IntKey Points;
// 1 once the shield upgrade has been bought.
extern const IntKey ShieldUpgrade;
// Best score of the timed point run and of the islands point run.
extern const IntKey Highscore;
extern const IntKey HighscoreIslands;

// The keys above, for tools and tests.
const std::vector<const IntKey*>& fixedIntKeys();
const std::vector<const TextKey*>& fixedTextKeys();

// 1 = mission level `level` of world `world` is unlocked: "Levelw<world>l<level>",
// which is also that level's scene name.
IntKey missionLevelUnlocked(int world, int level);
std::string missionLevelScene(int world, int level);

// 1 = the transport level with this identifier (from scene data) is unlocked;
// the identifier itself is the key. Its scene is "Level" + identifier.
IntKey transportLevelUnlocked(std::string_view identifier);
std::string transportLevelScene(std::string_view identifier);

int read(const KeyValueStore& store, const IntKey& key);
std::string read(const KeyValueStore& store, const TextKey& key);
// False when the store could not commit it (a message is on stderr).
bool write(KeyValueStore& store, const IntKey& key, int value);
bool write(KeyValueStore& store, const TextKey& key, std::string_view value);

}  // namespace outrider::saved
