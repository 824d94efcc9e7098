/*
 * Halves damage without checking ownership itself, so callers must ask owned first; 25 becomes
 * 12.5.
 */
#include "frontend/ShieldUpgrade.h"

#include "frontend/SavedKeys.h"

namespace outrider::shield_upgrade {

bool owned(const KeyValueStore& store) { return saved::read(store, saved::ShieldUpgrade) == 1; }

float shieldedDamage(float amount) { return amount * 0.5f; }

}  // namespace outrider::shield_upgrade
