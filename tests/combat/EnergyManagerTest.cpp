/*
 * Loads a level with one EnergyManager, sends it hits and refills, and reads back the amount, the
 * bar's x scale, the glow, the damage sound and the number of game overs. An accepted hit opens
 * 1.5 s of invincibility, so a test that needs another hit to count waits 1.6 s first, which is 96
 * frames. The fixture's loadLevel already runs one frame, so whatever the manager reads at its
 * start has to be in place before that call.
 */
#include <gtest/gtest.h>

#include "EnergyFixture.h"
#include "combat/PlayerHitParticles.h"
#include "platform/animation/AnimationStateMachine.h"
#include "platform/render/ParticleEmitter.h"
#include "platform/store/StoreService.h"

namespace outrider::testing {
namespace {

using EnergyManagerTest = EnergyFixture;

// The scene gives EnergyManager nothing but the bar's fill, so the game manager, hit effects and
// bar animator must have been looked up by the component itself.
TEST_F(EnergyManagerTest, StartsFullWithTheGlowHiddenAndEverythingFound) {
  loadLevel();
  EXPECT_FLOAT_EQ(energy().energyAmount, 100.0f);
  EXPECT_FLOAT_EQ(barScale(), 1.0f);
  EXPECT_FALSE(shield().isShown());
  EXPECT_TRUE(energy().gameManager);
  EXPECT_TRUE(energy().hitParticlesScript);
  EXPECT_TRUE(energy().energyBarAnimator);
  EXPECT_TRUE(energy().IsEnergyAtMaximum());
}

TEST_F(EnergyManagerTest, AHitCostsEnergyThenTheBikeIsInvincibleForItsTime) {
  loadLevel();
  energy().LoseEnergy(30);
  EXPECT_FLOAT_EQ(energy().energyAmount, 70.0f);
  EXPECT_NEAR(barScale(), 0.7f, 1e-6f);
  EXPECT_TRUE(damageSoundPlaying());
  EXPECT_TRUE(shield().isShown());
  EXPECT_TRUE(shield().find<ParticleEmitter>()->isEmitting());
  EXPECT_EQ(component<AnimationStateMachine>("Hud/Bar").currentStateName(), "EnergyBarShowFrame");
  EXPECT_TRUE(energy().playerWasHit);

  seconds(0.5f);
  energy().LoseEnergy(30);  // inside the 1.5 s: nothing
  EXPECT_FLOAT_EQ(energy().energyAmount, 70.0f);

  // A pause stretches the invincibility: scaled time does not run.
  runtime().setTimeScale(0.0f);
  seconds(2.0f);
  EXPECT_TRUE(energy().playerWasHit);
  runtime().setTimeScale(1.0f);

  seconds(1.1f);  // 1.6 s of play since the hit
  // The ignored hit at 0.5 s must not restart the invincibility either: it would then last until
  // 2.0 s and still be on here.
  EXPECT_FALSE(energy().playerWasHit);
  EXPECT_FALSE(shield().isShown());
  energy().LoseEnergy(30);
  EXPECT_FLOAT_EQ(energy().energyAmount, 40.0f);
  EXPECT_NEAR(barScale(), 0.4f, 1e-6f);
}

TEST_F(EnergyManagerTest, WithTheShieldBoughtEveryHitCostsHalf) {
  // Written before the level loads, because ownership is expected to be known once loading is
  // done.
  StoreService::of(runtime()).writeInt("ShieldUpgrade", 1);
  loadLevel();
  EXPECT_TRUE(energy().shieldUpgradeOwned);
  energy().LoseEnergy(30);
  EXPECT_FLOAT_EQ(energy().energyAmount, 85.0f);
  EXPECT_NEAR(barScale(), 0.85f, 1e-6f);
  seconds(1.6f);
  // Half of 200 is 100, more than the 85 that are left.
  energy().LoseEnergy(200);  // still enough to end a life
  EXPECT_TRUE(energy().outOfEnergy);
}

TEST_F(EnergyManagerTest, TheHitThatEmptiesTheBarEndsTheGameOnceAndNothingAfter) {
  loadLevel();
  energy().LoseEnergy(60);
  seconds(1.6f);
  // Silences the first hit's sound, so that the check below speaks for the last hit alone.
  component<AudioSource>("Manager/Damage").stop();
  energy().LoseEnergy(40);  // exactly what is left
  EXPECT_TRUE(energy().outOfEnergy);
  EXPECT_FLOAT_EQ(energy().energyAmount, 0.0f);
  EXPECT_FLOAT_EQ(barScale(), 0.0f);
  EXPECT_FALSE(damageSoundPlaying());
  EXPECT_FALSE(energy().playerWasHit);  // no invincibility after the last hit
  EXPECT_FALSE(energy().enabled());
  EXPECT_EQ(manager().gameOvers, 1);

  // Disabling a component does not stop direct calls to its methods, so each of the three has to
  // ignore the call itself. The refill must not revive the player.
  energy().LoseEnergy(10);
  energy().PlayerOutOfEnergy();
  energy().AddEnergy(50);
  EXPECT_EQ(manager().gameOvers, 1);
  EXPECT_FLOAT_EQ(energy().energyAmount, 0.0f);
  EXPECT_FLOAT_EQ(barScale(), 0.0f);
}

TEST_F(EnergyManagerTest, AnOvershootIsCutToZero) {
  loadLevel();
  energy().LoseEnergy(250);
  EXPECT_FLOAT_EQ(energy().energyAmount, 0.0f);
  EXPECT_EQ(manager().gameOvers, 1);
}

TEST_F(EnergyManagerTest, OnceTheLevelIsCompleteHitsAreIgnoredButEnergyStillComesIn) {
  loadLevel();
  // A negative refill lowers the amount to 50 without counting as a hit, so no invincibility is
  // running that could be the reason the next hit is ignored.
  energy().AddEnergy(-50);  // as a level with a drained start would
  manager().levelComplete = true;
  energy().LoseEnergy(30);
  EXPECT_FLOAT_EQ(energy().energyAmount, 50.0f);
  EXPECT_FALSE(energy().playerWasHit);
  EXPECT_FALSE(shield().isShown());
  energy().AddEnergy(20);
  EXPECT_FLOAT_EQ(energy().energyAmount, 70.0f);
  EXPECT_NEAR(barScale(), 0.7f, 1e-6f);
}

// The expected value is 100 minus the hit plus the refill, capped at 100: a hit of 10 and a refill
// of 25 give 115, cut to 100. The hit must stay below 100, or the game ends and the refill is
// refused.
struct Refill {
  float hit;
  int added;
  float expected;
};
// GoogleTest finds this through the namespace of Refill, so the two must stay together.
void PrintTo(const Refill& r, std::ostream* out) { *out << "hit " << r.hit << ", add " << r.added; }
// Adds just the parameter interface, since the fixture already brings the test base class.
class EnergyRefillTest : public EnergyFixture, public ::testing::WithParamInterface<Refill> {};

TEST_P(EnergyRefillTest, AddsUpToTheMaximumWhetherInvincibleOrNot) {
  loadLevel();
  energy().LoseEnergy(GetParam().hit);
  ASSERT_TRUE(energy().playerWasHit);
  energy().AddEnergy(GetParam().added);
  EXPECT_FLOAT_EQ(energy().energyAmount, GetParam().expected);
  EXPECT_NEAR(barScale(), GetParam().expected / 100.0f, 1e-6f);
}

INSTANTIATE_TEST_SUITE_P(Amounts, EnergyRefillTest,
                         ::testing::Values(Refill{10, 25, 100}, Refill{50, 25, 75}, Refill{1, 1, 100},
                                           Refill{99, 100, 100}),
                         [](const auto& info) {
                           // Gives names such as Hit10Add25, which must be unique. The cast drops
                           // fractions, so hits of 10 and 10.5 with the same refill would clash.
                           return "Hit" + std::to_string(static_cast<int>(info.param.hit)) + "Add" +
                                  std::to_string(info.param.added);
                         });

TEST_F(EnergyManagerTest, AcceptedHitsUseTheBikesHitEffectsInTurn) {
  loadLevel();
  auto& ring = component<PlayerHitParticles>("Bike/HitParticlesPlayer");
  ASSERT_EQ(ring.hitParticles.size(), 3u);
  for (auto& copy : ring.hitParticles) {
    EXPECT_EQ(copy->parent(), &ring.object());
    EXPECT_FALSE(copy->find<ParticleEmitter>()->isPlaying());
  }
  const glm::vec3 centre = ring.transform().position();
  std::vector<int> used;
  // Four hits on a ring of three show the wrap back to entry 0. The index is read before the hit
  // because an accepted hit moves it on.
  for (int hit = 0; hit < 4; ++hit) {
    used.push_back(ring.currentHitParticle);
    energy().LoseEnergy(5);
    energy().LoseEnergy(5);  // invincible: no second effect
    SceneObject& copy = *ring.hitParticles[static_cast<size_t>(used.back())];
    EXPECT_TRUE(copy.find<ParticleEmitter>()->isEmitting());
    EXPECT_LE(glm::distance(copy.transform().position(), centre), 0.75f + 1e-5f);
    seconds(1.6f);
  }
  EXPECT_EQ(used, (std::vector<int>{0, 1, 2, 0}));
  // Eight calls of 5 were made but four were accepted, so 20 is gone rather than 40.
  EXPECT_FLOAT_EQ(energy().energyAmount, 80.0f);
}

}  // namespace
}  // namespace outrider::testing
