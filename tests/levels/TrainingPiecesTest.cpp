// The training area's spawner and fall volume in small scenes: how many
// targets, where, and what a fall does before and after the level is done.

#include <gtest/gtest.h>

#include <cmath>

#include <glm/glm.hpp>

#include "levels/training/GameManagerTrainingArea.h"
#include "levels/training/TargetTrainingObject.h"
#include "levels/training/TrainingObjectSpawner.h"
#include "support/SceneFixture.h"

namespace outrider::testing {
namespace {

class TrainingPieces : public SceneFixture {
 protected:
  void SetUp() override {
    SceneFixture::SetUp();
    writeTemplate("Dummy", R"({"name": "Dummy", "tag": "Enemy", "components": [{"type": "TargetTrainingObject"}]})");
  }
  // The argument is pasted into the component list, so it may hold several components separated by
  // commas. The position and rotation are not zero, so a spawner that ignored either would be
  // noticed.
  void spawn(const std::string& spawner) {
    loadScene(R"({"objects": [{"name": "Spawner", "position": [4, 2, -6], "rotation": [0, 30, 0],
                               "components": [)" + spawner + R"(]}]})");
  }
  std::vector<SceneObject*> dummies() {
    std::vector<SceneObject*> found;
    // Looks through the whole scene because spawned targets have no parent to search under.
    for (const auto& object : runtime().allObjects())
      if (object->name() == "Dummy" && !object->isDestroyed()) found.push_back(object.get());
    return found;
  }
};

TEST_F(TrainingPieces, TheSpawnerCreatesItsDrawnCountOnTheRingAtItsHeightBeforeAnyFirstFrame) {
  // The ranges are chosen to take chance out of the draw: from 3 up to but not including 4 gives
  // 3, and a radius from 5 to 5 gives 5. The angle stays random, so the test checks distance and
  // not position.
  spawn(R"({"type": "TrainingObjectSpawner", "minNumberOfObjects": 3, "maxNumberOfObjects": 4, "minSpawnRadius": 5,
            "maxSpawnRadius": 5, "trainingObjectTemplates": ["Dummy"]})");
  auto& spawner = component<TrainingObjectSpawner>("Spawner");
  EXPECT_EQ(spawner.numberOfTrainingObjects, 3) << "the upper bound is left out";
  ASSERT_EQ(dummies().size(), 3u);
  for (SceneObject* dummy : dummies()) {
    const glm::vec3 offset = dummy->transform().position() - glm::vec3(4, 2, -6);
    EXPECT_NEAR(offset.y, 0.0f, 1e-4f);
    // Measured in the ground plane alone, as the height was checked on its own.
    EXPECT_NEAR(std::hypot(offset.x, offset.z), 5.0f, 1e-3f);
    EXPECT_EQ(dummy->parent(), nullptr);
    EXPECT_NEAR(dummy->transform().angles().y, 30.0f, 1e-3f) << "the spawner's rotation";
    EXPECT_EQ(dummy->find<TargetTrainingObject>()->currentHealthAmount, 0) << "no first frame yet";
  }
}

TEST_F(TrainingPieces, WithoutTemplatesTheSpawnerCountsNothing) {
  // Counting targets that never appear would leave the level impossible to finish.
  spawn(R"({"type": "TrainingObjectSpawner"})");
  EXPECT_EQ(component<TrainingObjectSpawner>("Spawner").numberOfTrainingObjects, 0);
  EXPECT_TRUE(dummies().empty());
}

TEST_F(TrainingPieces, DefeatsAfterTheLastAreNotCounted) {
  // From 2 up to but not including 3 gives exactly two targets, so two defeats finish the level.
  spawn(R"({"type": "TrainingObjectSpawner", "minNumberOfObjects": 2, "maxNumberOfObjects": 3,
            "trainingObjectTemplates": ["Dummy"]}, {"type": "GameManagerTrainingArea", "trainingObjectSpawner": "Spawner"})");
  runtime().findByName("Spawner")->setTag("GameController");
  frames(1);
  auto& manager = component<GameManagerTrainingArea>("Spawner");
  // After one frame the manager has taken its count from the spawner on the same object.
  ASSERT_EQ(manager.numberOfEnemies, 2);
  manager.RegisterEnemyDefeat();
  manager.RegisterEnemyDefeat();
  EXPECT_TRUE(manager.levelCompleted);
  manager.RegisterEnemyDefeat();
  // The third defeat finds the count at 0 and leaves it there; without that stop it would read -1.
  EXPECT_EQ(manager.currentNumberOfEnemies, 0);
}

}  // namespace
}  // namespace outrider::testing
