/*
 * Ties the names and fallbacks of stored values to typed reads and writes. Fixed keys are
 * constants; level keys are built on demand from a world and level or from an identifier. The
 * key's type picks the overload, so a number is not read as text by mistake.
 */
#include "frontend/SavedKeys.h"

namespace outrider::saved {

const IntKey ConsentPopUpDisplayed{"ConsentPopUpDisplayed", 0};
const IntKey Consent{"Consent", 0};
const TextKey ConsentInfo{"ConsentInfo", ""};
const IntKey ConsentVersion{"ConsentVersion", 1};
const IntKey MusicEnabled{"MusicEnabled", 1};
const IntKey Points{"Points", 0};
const IntKey ShieldUpgrade{"ShieldUpgrade", 0};
const IntKey Highscore{"highscore", 0};
const IntKey HighscoreIslands{"highscoreIslands", 0};

// Filled by hand: a new fixed number key must be added here too. Level keys are not listed, as
// they depend on their arguments.
const std::vector<const IntKey*>& fixedIntKeys() {
  static const std::vector<const IntKey*> keys = {&ConsentPopUpDisplayed, &Consent, &ConsentVersion,
                                                  &MusicEnabled,          &Points,  &ShieldUpgrade,
                                                  &Highscore,             &HighscoreIslands};
  return keys;
}

const std::vector<const TextKey*>& fixedTextKeys() {
  static const std::vector<const TextKey*> keys = {&ConsentInfo};
  return keys;
}

// World 2, level 5 gives "Levelw2l5". Changing the scene name's form would also change the key,
// and unlocks already stored would no longer be found.
IntKey missionLevelUnlocked(int world, int level) { return {missionLevelScene(world, level), 0}; }

std::string missionLevelScene(int world, int level) {
  return "Levelw" + std::to_string(world) + "l" + std::to_string(level);
}

// Identifier "3" gives the key "3" but the scene "Level3".
IntKey transportLevelUnlocked(std::string_view identifier) { return {std::string(identifier), 0}; }

std::string transportLevelScene(std::string_view identifier) { return "Level" + std::string(identifier); }

int read(const KeyValueStore& store, const IntKey& key) { return store.readInt(key.name, key.fallback); }

std::string read(const KeyValueStore& store, const TextKey& key) {
  return store.readString(key.name, key.fallback);
}

bool write(KeyValueStore& store, const IntKey& key, int value) { return store.writeInt(key.name, value); }

bool write(KeyValueStore& store, const TextKey& key, std::string_view value) {
  return store.writeString(key.name, value);
}

}  // namespace outrider::saved
