// The floating-score health on the game's patrolling enemy: a hit wakes the AI,
// the defeat switches the AI off, lays the body down and floats "+250", the
// level manager is told nothing, and the enemy leaves 3 seconds later.

#include "EnemyFixture.h"
#include "enemies/EnemyAICopy.h"
#include "enemies/EnemyHealthCopy.h"
#include "platform/ui/Text.h"

namespace outrider::testing {
namespace {

// Loads one patrolling enemy under the name "Guard", with the bike 40 m away, and hits it directly
// through its health component. A hit passes from there to the AI, the bar and, at zero health, to
// the defeat, whose effects are then followed by stepping frames up to the moment the enemy
// leaves. The loader runs one frame before handing over, and the accessors look everything up by
// that name, so it must be called first.
class EnemyHealthCopyTest : public EnemyFixture {
 protected:
  // The bike far away: the guard only walks until it is hit.
  void loadGuard(const std::string& healthFields = "{}") {
    // `healthFields` is a complete JSON object, braces included, and becomes the override of the
    // health component.
    loadArena(R"({"template": "PatrolEnemy", "name": "Guard", "position": [0, 0, 10], "override": {
                   "EnemyAICopy": {"enemyProjectileObjectPool": "ObjectPools/ObjectPoolEnemyProjectile1"},
                   "EnemyHealthCopy": )" + healthFields + "}}",
              {0, 0, -30});
    frames(1);
  }
  EnemyHealthCopy& health() { return component<EnemyHealthCopy>("Guard"); }
  EnemyAICopy& ai() { return component<EnemyAICopy>("Guard"); }
  SceneObject& score() { return *runtime().findByPath("Guard/FloatingScore"); }
  std::string scoreText() { return score().findBelow<Text>(true)->text; }
};

TEST_F(EnemyHealthCopyTest, AHitWakesTheAIButNotWhileItAvoids) {
  loadGuard();
  EXPECT_FALSE(runtime().findByPath("Guard/HealthBar/Canvas")->isShown()) << "the bar starts hidden";
  ai().avoiding = true;
  health().TakeDamage(10);
  EXPECT_FALSE(ai().attacking) << "SetAttacking refuses while avoiding";
  ai().avoiding = false;
  health().TakeDamage(10);
  EXPECT_TRUE(ai().attacking);
  // Both hits count, whether or not the AI accepted the wake-up: 100 - 10 - 10 = 80, and the fill
  // is scaled to 80 / 100.
  EXPECT_EQ(health().currentHealthAmount, 80);
  EXPECT_FLOAT_EQ(runtime().findByPath("Guard/HealthBar/Canvas/Fill")->transform().localScale().x, 0.8f);
}

TEST_F(EnemyHealthCopyTest, DefeatFloatsTheScoreLaysTheBodyDownAndTellsTheManagerNothing) {
  loadGuard();
  SceneObject& guard = *runtime().findByName("Guard");
  SceneObject& floating = score();
  EXPECT_EQ(scoreText(), "+250");
  EXPECT_FALSE(score().isShown()) << "hidden until the defeat";
  // The rise is measured against this height, so it has to be read before the hit sets the score
  // moving.
  const float scoreStart = score().transform().position().y;

  health().TakeDamage(100);
  EXPECT_TRUE(health().isDefeated);
  EXPECT_FALSE(ai().enabled());
  EXPECT_FALSE(ai().attacking || ai().avoiding) << "the killing hit woke it, the defeat cleared both";
  EXPECT_FALSE(component<NavigationAgent>("Guard").enabled());
  EXPECT_FALSE(component<SphereCollider>("Guard/AttackRange").enabled());
  EXPECT_FALSE(component<CapsuleCollider>("Guard/Outer").enabled());
  const auto& body = component<CapsuleCollider>("Guard");
  EXPECT_EQ(body.axis, CapsuleAxis::Z) << "the body collider lies down";
  EXPECT_EQ(body.centre, glm::vec3(0, 0, -1));
  EXPECT_TRUE(component<ParticleEmitter>("Guard/DefeatBurst").isPlaying());
  EXPECT_EQ(manager().numberOfEnemies, 5) << "the level manager is not told";

  frames(1);
  EXPECT_TRUE(score().isShown());
  EXPECT_EQ(scoreText(), "+250");
  seconds(0.9f);
  EXPECT_NEAR(score().transform().position().y, scoreStart + 1.0f, 0.1f) << "it rose a metre";
  // About 1.2 s after the defeat by now, so the score has to be gone while the body still lies
  // there.
  seconds(0.3f);
  EXPECT_FALSE(floating.isShown()) << "gone after a little more than a second";
  EXPECT_TRUE(guard.isShown());
  // The steps add up to one frame + 0.9 + 0.3 + 1.9 s, a little over 3.1 s and so just past the
  // moment the enemy leaves.
  seconds(1.9f);
  EXPECT_FALSE(guard.isShown()) << "inactive 3 s after the defeat";

  health().TakeDamage(50);
  EXPECT_EQ(health().currentHealthAmount, 0) << "hits after the defeat are ignored";
}

TEST_F(EnemyHealthCopyTest, TheHiddenBarCanBeShownGrowingInAndHiddenAgain) {
  loadGuard();
  EXPECT_FALSE(health().IsHealthBarActive());
  health().ActivateHealthBar();
  EXPECT_TRUE(health().IsHealthBarActive());
  auto& bar = component<AnimationStateMachine>("Guard/HealthBar/Canvas");
  EXPECT_EQ(bar.currentStateName(), "HealthBarFadeUp");
  frames(30);
  // Full size is a scale of 0.01 here, not 1, and the growing animation has to reach it within
  // these 30 frames.
  EXPECT_NEAR(runtime().findByPath("Guard/HealthBar/Canvas")->transform().localScale().x, 0.01f, 1e-4f)
      << "grown to full size";
  health().DeactivateHealthBar();
  EXPECT_FALSE(health().IsHealthBarActive());
}

// The text is built from the overridden score value, and the plus sign stays even when there is
// nothing to add.
TEST_F(EnemyHealthCopyTest, ScoreValueZeroReadsPlusZero) {
  loadGuard(R"({"scoreValue": 0})");
  EXPECT_EQ(scoreText(), "+0");
}

}  // namespace
}  // namespace outrider::testing
