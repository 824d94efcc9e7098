#pragma once
// What the bought shield does in play: every hit on the player's energy is
// halved (rounded up, so a hit always costs something), and the bike carries a
// visible shield bubble. Energy code asks here rather than reading the key.

namespace outrider {

class KeyValueStore;

namespace shield_upgrade {

// Owned only when the stored "ShieldUpgrade" is exactly 1.
bool owned(const KeyValueStore& store);
// The energy a hit of `amount` costs with the shield.
int shieldedDamage(int amount);

}  // namespace shield_upgrade
}  // namespace outrider
