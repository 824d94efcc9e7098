// Enemy health on the game's ranged enemy: the bar, aggressive mode, the defeat
// told to the manager once, and the enemy leaving 3 seconds later.

#include <glm/gtc/quaternion.hpp>

#include "EnemyFixture.h"
#include "platform/audio/SoundSource.h"

namespace outrider::testing {
namespace {

// Hits the ranged enemy directly through its health component and follows what each hit sets off
// in the bar, the AI, the level manager, the sounds and the particles. The bike stays 60 m away,
// so no attack gets in the way. Most effects are checked straight after the hit without running a
// frame, which holds them to happening at once; only the bar's turning and the enemy's leaving
// need frames. The arena's manager starts at five enemies, so a defeat reported once leaves four.
class EnemyHealthTest : public EnemyFixture {
 protected:
  // The bike far outside the attack range: the enemy only walks.
  void loadEnemy(const std::string& overrides = "{}") {
    loadArena(enemy("RangedEnemy", {0, 0, 10}, overrides), {0, 0, -50});
    frames(1);
  }
  EnemyHealth& health() { return component<EnemyHealth>("RangedEnemy"); }
  EnemyAI& ai() { return component<EnemyAI>("RangedEnemy"); }
  float fill() { return runtime().findByPath("RangedEnemy/HealthBar/Canvas/Fill")->transform().localScale().x; }
  SceneObject& barRoot() { return *runtime().findByPath("RangedEnemy/HealthBar"); }
};

TEST_F(EnemyHealthTest, HitsOfTwentyFiveShowOnTheBarAndTheFourthDefeats) {
  loadEnemy();
  EXPECT_EQ(health().currentHealthAmount, 100);
  EXPECT_FLOAT_EQ(fill(), 1.0f);
  // Each hit takes a quarter of the full 100, so the fill goes 0.75, 0.5, 0.25 and the enemy is
  // left with 25 for the last hit.
  for (float expected : {0.75f, 0.5f, 0.25f}) {
    health().TakeDamage(25);
    EXPECT_FLOAT_EQ(fill(), expected);
    EXPECT_FALSE(health().isDefeated);
  }
  // Stored before the defeat, as the sound must come from the place where the enemy stood when it
  // was hit.
  const glm::vec3 at = runtime().findByName("RangedEnemy")->transform().position();
  health().TakeDamage(25);

  EXPECT_TRUE(health().isDefeated) << "health 0 counts as defeated";
  EXPECT_EQ(health().currentHealthAmount, 0);
  EXPECT_FLOAT_EQ(fill(), 0.0f);
  EXPECT_FALSE(barRoot().isShown()) << "the bar disappears at once";
  EXPECT_FALSE(ai().enabled());
  EXPECT_EQ(manager().numberOfEnemies, 4);
  EXPECT_TRUE(component<ParticleEmitter>("RangedEnemy/DefeatBurst").isPlaying());
  EXPECT_TRUE(component<AnimationStateMachine>("RangedEnemy").isTriggerSet("Defeated"));
  AudioSource* voice = component<SoundObjectPool>("Sounds/DefeatPool").pooledAudioSources[0].get();
  ASSERT_TRUE(voice->isPlaying());
  EXPECT_EQ(voice->sound().position(), at);
}

// The hits are applied one after another within one frame, and the two flags are the state
// expected after the last of them.
struct AggressiveCase {
  const char* name;
  std::vector<int> hits;
  bool aggressive;
  bool defeated;
};
// Readable in test listings.
void PrintTo(const AggressiveCase& c, std::ostream* out) { *out << c.name; }


class AggressiveModeTest : public EnemyHealthTest, public ::testing::WithParamInterface<AggressiveCase> {};

TEST_P(AggressiveModeTest, SwitchesOnOnceAtOrBelowTheThreshold) {
  loadEnemy();
  for (int hit : GetParam().hits) health().TakeDamage(hit);
  EXPECT_EQ(health().aggressiveModeEnabled, GetParam().aggressive);
  EXPECT_EQ(health().isDefeated, GetParam().defeated);
  // Speeds grow by a quarter once, however many hits follow.
  EXPECT_FLOAT_EQ(ai().minChaseSpeed, GetParam().aggressive ? 6.25f : 5.0f);
  // One increase gives 9 x 1.25 = 11.25. A second one would give about 14.06, so repeated
  // switching shows up here.
  EXPECT_FLOAT_EQ(ai().maxRunSpeed, GetParam().aggressive ? 11.25f : 9.0f);
  // The defeat stops the sparks although the aggressive flag itself stays set.
  EXPECT_EQ(component<ParticleEmitter>("RangedEnemy/AggressiveSparks").isPlaying(),
            GetParam().aggressive && !GetParam().defeated);
}

// The threshold is 30 and counts as reached: 100 - 70 switches the mode on, 100 - 69 does not. In
// the third case 31 falls straight to 0, and the defeat comes without the mode. In the fourth,
// health goes 25, 20, 15, 10 and the mode switches on at the first step only. In the last, 20
// switches it on before the second hit defeats.
INSTANTIATE_TEST_SUITE_P(
    Thresholds, AggressiveModeTest,
    ::testing::Values(AggressiveCase{"LeavingThirty", {70}, true, false},
                      AggressiveCase{"LeavingThirtyOne", {69}, false, false},
                      AggressiveCase{"ThirtyOneStraightToZero", {69, 31}, false, true},
                      AggressiveCase{"MoreHitsBelowTheThreshold", {75, 5, 5, 5}, true, false},
                      AggressiveCase{"DefeatAfterAggressive", {80, 30}, true, true}),
    [](const ::testing::TestParamInfo<AggressiveCase>& info) { return std::string(info.param.name); });

// The particle reference is optional: with null the speeds still rise. The second hit would take
// 6.25 on to about 7.81 if the increase were applied again.
TEST_F(EnemyHealthTest, WithoutAggressiveParticlesTheAiStillTurnsAggressiveOnce) {
  loadEnemy(R"({"EnemyHealth": {"aggressiveParticles": null}})");
  health().TakeDamage(80);
  health().TakeDamage(5);
  EXPECT_TRUE(health().aggressiveModeEnabled);
  EXPECT_FLOAT_EQ(ai().minChaseSpeed, 6.25f);
}

TEST_F(EnemyHealthTest, ABurstOfHitsInOneFrameReportsTheDefeatOnce) {
  loadEnemy();
  // More damage than health is left, so the result is held at 0 instead of -50. The later hits, in
  // the same frame and after ten more, must not count the enemy down again.
  health().TakeDamage(150);
  health().TakeDamage(10);
  EXPECT_EQ(manager().numberOfEnemies, 4);
  EXPECT_EQ(health().currentHealthAmount, 0);
  frames(10);
  health().TakeDamage(40);
  EXPECT_EQ(manager().numberOfEnemies, 4);
  EXPECT_EQ(health().currentHealthAmount, 0);
}

// There is no upper limit: 100 - (-50) = 150, and the bar is drawn one and a half times its full
// width.
TEST_F(EnemyHealthTest, ANegativeHitHealsPastTheMaximum) {
  loadEnemy();
  health().TakeDamage(-50);
  EXPECT_EQ(health().currentHealthAmount, 150);
  EXPECT_FLOAT_EQ(fill(), 1.5f);
}

TEST_F(EnemyHealthTest, TheBarFacesTheCameraEvenWhilePausedAndStopsAtTheDefeat) {
  loadEnemy();
  // Standing still: a walking enemy turns after the bar does, within the frame.
  component<NavigationAgent>("RangedEnemy").setEnabled(false);
  Transform& camera = runtime().findByName("Camera")->transform();
  Transform& canvas = runtime().findByPath("RangedEnemy/HealthBar/Canvas")->transform();
  // The bar faces the camera when its forward direction is opposite to the camera's. The limit of
  // 0.999 allows about 2.5 degrees.
  auto facesCamera = [&] { return glm::dot(canvas.forward(), -camera.forward()) > 0.999f; };

  camera.setAngles({20, 35, 0});
  frames(1);
  EXPECT_TRUE(facesCamera());
  EXPECT_NEAR(canvas.right().y, 0.0f, 1e-4f) << "kept upright: its sides stay level";

  // With the time scale at zero, anything waiting for scaled time would stand still, so the bar
  // has to follow the camera on frames alone.
  runtime().setTimeScale(0.0f);
  camera.setAngles({10, 250, 0});
  frames(1);
  EXPECT_TRUE(facesCamera()) << "it waits a frame, not scaled time";
  runtime().setTimeScale(1.0f);

  health().TakeDamage(100);
  frames(1);
  // One frame has passed since the defeat, so a turn already under way is finished and the
  // rotation can be compared exactly after the camera moves.
  const glm::quat atDefeat = canvas.rotation();
  camera.setAngles({0, 90, 0});
  frames(2);
  EXPECT_EQ(canvas.rotation(), atDefeat);
}

TEST_F(EnemyHealthTest, TheEnemyLeavesThreeSecondsAfterItsDefeat) {
  loadEnemy();
  health().TakeDamage(100);
  SceneObject& enemyObject = *runtime().findByName("RangedEnemy");
  // 2.9 s and then 3.1 s bracket the three-second delay without depending on the exact frame.
  seconds(2.9f);
  EXPECT_TRUE(enemyObject.isShown());
  seconds(0.2f);
  EXPECT_FALSE(enemyObject.isShown());
  EXPECT_FALSE(enemyObject.find<NavigationAgent>()->enabled());
  EXPECT_EQ(manager().numberOfEnemies, 4);
}

}  // namespace
}  // namespace outrider::testing
