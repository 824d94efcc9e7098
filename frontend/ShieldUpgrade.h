#pragma once
// What the bought shield does in play: every hit on the player's energy costs
// half, so the energy bar drops half as far. Energy code asks here rather than
// reading the key.

namespace outrider {

class KeyValueStore;

namespace shield_upgrade {

// Owned only when the stored "ShieldUpgrade" is exactly 1.
bool owned(const KeyValueStore& store);
// The energy a hit of `amount` costs with the shield.
float shieldedDamage(float amount);

}  // namespace shield_upgrade
}  // namespace outrider
