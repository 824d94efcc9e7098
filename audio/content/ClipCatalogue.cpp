// Every clip of the game, by name, made on first use.

#include "audio/ClipNames.h"
#include "audio/content/Recipes.h"
#include "platform/audio/ClipLibrary.h"

namespace outrider {

namespace {

// Make is a template parameter so that plain recipe functions and lambdas both fit, and so that a
// recipe may return a mono Signal or a StereoSignal. It must be callable with no arguments.
template <class Make>
ClipDefinition clip(const char* name, Make make) {
  // The recipe is captured by value because the parameter is gone by the time the definition calls
  // the lambda. Only the pointer to the name is kept, so the text must outlive the entry.
  return ClipDefinition(name, [name, make] { return synth::toClip(make(), name); });
}

// Recipes that take a variant are wrapped in a lambda that fixes the number, which has to agree
// with the clip's name: explosion2 calls explosion(2).
const ClipDefinition catalogue[] = {
    clip(clips::engine, recipes::engineLoop),
    clip(clips::nitro, recipes::nitroLoop),
    clip(clips::gunShot, recipes::gunShot),
    clip(clips::weapon3Shot, recipes::weapon3Shot),
    clip(clips::missileLaunch, recipes::missileLaunch),
    clip(clips::explosion1, [] { return recipes::explosion(1); }),
    clip(clips::explosion2, [] { return recipes::explosion(2); }),
    clip(clips::explosion3, [] { return recipes::explosion(3); }),
    clip(clips::energyPickUp, recipes::energyPickUp),
    clip(clips::pointRing, recipes::pointRing),
    clip(clips::damageHit1, [] { return recipes::damageHit(1); }),
    clip(clips::damageHit2, [] { return recipes::damageHit(2); }),
    clip(clips::enemyShot1, [] { return recipes::enemyShot(1); }),
    clip(clips::enemyShot2, [] { return recipes::enemyShot(2); }),
    clip(clips::enemyStrike1, [] { return recipes::enemyStrike(1); }),
    clip(clips::enemyStrike2, [] { return recipes::enemyStrike(2); }),
    clip(clips::enemyDefeat1, [] { return recipes::enemyDefeat(1); }),
    clip(clips::enemyDefeat2, [] { return recipes::enemyDefeat(2); }),
    clip(clips::enemyDefeat3, [] { return recipes::enemyDefeat(3); }),
    clip(clips::lightningCrackle, recipes::lightningCrackle),
    clip(clips::cargoPickUp, recipes::cargoPickUp),
    clip(clips::cargoDelivered, recipes::cargoDelivered),
    clip(clips::runOver, recipes::runOver),
    clip(clips::menuMusic, recipes::menuMusic),
    clip(clips::levelMusic, recipes::levelMusic),
};

}  // namespace

}  // namespace outrider
