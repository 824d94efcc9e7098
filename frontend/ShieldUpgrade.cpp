#include "frontend/ShieldUpgrade.h"

#include "frontend/SavedKeys.h"

namespace outrider::shield_upgrade {

bool owned(const KeyValueStore& store) { return saved::read(store, saved::ShieldUpgrade) == 1; }

int shieldedDamage(int amount) { return amount <= 0 ? amount : amount - amount / 2; }

}  // namespace outrider::shield_upgrade
