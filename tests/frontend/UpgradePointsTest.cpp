/*
 * Checks what a finished level pays against the shield's price, how awards add up in an in-memory
 * store, and which stored value counts as owning the shield.
 */
#include "frontend/UpgradePoints.h"

#include <gtest/gtest.h>

#include "frontend/ShieldUpgrade.h"
#include "platform/store/KeyValueStore.h"

namespace outrider {
namespace {

TEST(UpgradePoints, FourOrFiveCompletedLevelsBuyTheShield) {
  // In whole points, eight enemies may pay at most 666, ten must pay at least 500 and none at
  // least 400.
  constexpr int kShield = 2000;
  // A level of world 1 has a handful of enemies; a short one none at all.
  EXPECT_LT(3 * upgrade_points::forCompletedLevel(8), kShield);
  EXPECT_GE(4 * upgrade_points::forCompletedLevel(10), kShield);
  EXPECT_GE(5 * upgrade_points::forCompletedLevel(0), kShield);
  EXPECT_EQ(upgrade_points::forCompletedLevel(-3), upgrade_points::kLevelCompleted);
}

TEST(UpgradePoints, AwardsAddToTheStoredBalanceAndNeverTakeAway) {
  auto store = KeyValueStore::openInMemory();
  EXPECT_EQ(upgrade_points::award(*store, 450), 450);
  EXPECT_EQ(upgrade_points::award(*store, 0), 450);
  EXPECT_EQ(upgrade_points::award(*store, -100), 450);
  // The run of 1234 points is worth 123 here: 450 + 123 = 573.
  EXPECT_EQ(upgrade_points::award(*store, upgrade_points::forPointRun(1234)), 573);
  EXPECT_EQ(store->readInt("Points"), 573);
}

TEST(ShieldUpgrade, CountsAsOwnedOnlyForAStoredOne) {
  auto store = KeyValueStore::openInMemory();
  EXPECT_FALSE(shield_upgrade::owned(*store));
  store->writeInt("ShieldUpgrade", 2);
  EXPECT_FALSE(shield_upgrade::owned(*store));
  store->writeInt("ShieldUpgrade", 1);
  EXPECT_TRUE(shield_upgrade::owned(*store));
}

}  // namespace
}  // namespace outrider
