#include "frontend/UpgradePoints.h"

#include <limits>

#include "frontend/SavedKeys.h"

namespace outrider::upgrade_points {

int award(KeyValueStore& store, int amount) {
  int balance = saved::read(store, saved::Points);
  if (amount <= 0) return balance;
  // A damaged negative balance is kept as it is and earns on top of it.
  int updated = balance > std::numeric_limits<int>::max() - amount ? std::numeric_limits<int>::max() : balance + amount;
  saved::write(store, saved::Points, updated);
  return updated;
}

}  // namespace outrider::upgrade_points
