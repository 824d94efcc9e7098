/*
 * Checks how an ObjectPool fills itself, lends copies and grows. A copy counts as free while it is
 * hidden: GetObject hands out a hidden one without showing it, and makes a new copy when none is
 * left. The tests therefore take a copy into use with setShown(true) and give it back with
 * setShown(false), with no other call to the pool. Except for the case without a template, they
 * start from loadPool.
 */
#include <gtest/gtest.h>

#include "combat/ObjectPool.h"
#include "support/SceneFixture.h"

namespace outrider::testing {
namespace {

class ObjectPoolTest : public SceneFixture {
 protected:
  // The template is written before the scene that names it is loaded. The pool stands off the
  // origin and turned, so a copy left at a default pose would be noticed.
  ObjectPool& loadPool(int amount) {
    writeTemplate("Shell", R"({"name": "Shell", "children": [{"name": "Casing"}]})");
    loadScene(R"({"objects": [{"name": "Pool", "position": [3, 4, 5], "rotation": [0, 90, 0],
                  "components": [{"type": "ObjectPool", "objectToPool": "Shell", "amountOfObjects": )" +
              std::to_string(amount) + "}]}]}");
    frames(1);
    return component<ObjectPool>("Pool");
  }
  static void showAll(ObjectPool& pool) {
    for (auto& entry : pool.pooledObjects) entry->setShown(true);
  }
};

TEST_F(ObjectPoolTest, FillsAtCreationWithHiddenRootCopiesAtThePoolsPose) {
  ObjectPool& pool = loadPool(5);
  ASSERT_EQ(pool.pooledObjects.size(), 5u);
  for (auto& entry : pool.pooledObjects) {
    EXPECT_FALSE(entry->isShown());
    EXPECT_EQ(entry->parent(), nullptr);
    EXPECT_EQ(entry->name(), "Shell");
    ASSERT_NE(entry->findChild("Casing"), nullptr);  // a whole copy of the template
    EXPECT_NEAR(glm::distance(entry->transform().position(), glm::vec3(3, 4, 5)), 0.0f, 1e-5f);
  }
}

TEST_F(ObjectPoolTest, AnEmptyPoolGrowsOnDemandAndHandsOutTheSameCopyUntilItIsShown) {
  ObjectPool& pool = loadPool(0);
  EXPECT_TRUE(pool.pooledObjects.empty());
  SceneObject* first = pool.GetObject();
  ASSERT_NE(first, nullptr);
  EXPECT_FALSE(first->isShown());
  EXPECT_EQ(pool.pooledObjects.size(), 1u);
  EXPECT_EQ(pool.GetObject(), first);  // not yet taken into use
  EXPECT_EQ(pool.pooledObjects.size(), 1u);
  first->setShown(true);
  SceneObject* second = pool.GetObject();
  EXPECT_NE(second, first);
  EXPECT_EQ(pool.pooledObjects.size(), 2u);
}

TEST_F(ObjectPoolTest, AFullPoolMakesASixthCopyWhereThePoolIsNow) {
  ObjectPool& pool = loadPool(5);
  // With all five shown, GetObject finds no hidden copy and has to add one, at index 5.
  showAll(pool);
  pool.transform().setPosition({-7, 1, 2});
  SceneObject* extra = pool.GetObject();
  ASSERT_EQ(pool.pooledObjects.size(), 6u);
  EXPECT_EQ(pool.pooledObjects[5].get(), extra);
  EXPECT_FALSE(extra->isShown());
  EXPECT_NEAR(glm::distance(extra->transform().position(), glm::vec3(-7, 1, 2)), 0.0f, 1e-5f);
  // A quarter turn about y carries +z onto +x, so forward becomes (1, 0, 0).
  const glm::vec3 ahead = extra->transform().forward();
  EXPECT_NEAR(ahead.x, 1.0f, 1e-5f);  // turned 90° about y, like the pool
}

TEST_F(ObjectPoolTest, TheLowestFreeIndexWinsAndNothingAboutAReturnedCopyIsReset) {
  ObjectPool& pool = loadPool(5);
  showAll(pool);
  pool.pooledObjects[3]->setShown(false);
  EXPECT_EQ(pool.GetObject(), pool.pooledObjects[3].get());
  // Copy 3 is still hidden here, because GetObject did not show it. Once copy 0 is hidden as well,
  // both are free and the lower index has to win.
  SceneObject* zero = pool.pooledObjects[0].get();
  zero->transform().setPosition({50, 60, 70});
  zero->setShown(false);  // its own component handing it back
  EXPECT_EQ(pool.GetObject(), zero);
  EXPECT_EQ(zero->transform().position(), glm::vec3(50, 60, 70));
  EXPECT_EQ(pool.pooledObjects.size(), 5u);
}

TEST_F(ObjectPoolTest, APoolWithoutATemplateHandsOutNothing) {
  loadScene(R"({"objects": [{"name": "Pool", "components": [{"type": "ObjectPool"}]}]})");
  ObjectPool& pool = component<ObjectPool>("Pool");
  EXPECT_TRUE(pool.pooledObjects.empty());
  EXPECT_EQ(pool.GetObject(), nullptr);
}

}  // namespace
}  // namespace outrider::testing
