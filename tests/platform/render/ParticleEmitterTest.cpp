// Particle emitters in a headless runtime: emission, bursts, and the
// difference between stopping and stopping with a clear.

#include <gtest/gtest.h>

#include "RuntimeFixture.h"
#include "platform/core/SceneObject.h"
#include "platform/render/ParticleEmitter.h"

namespace outrider {
namespace {

using testing::RuntimeTest;

// Tests particles at two levels: a ParticleSystem updated by hand with a time step and an emitter
// matrix, and ParticleEmitter components driven by the frames of a headless runtime. The checks
// are mostly on the number of live particles, which follows from rate, lifetime, bursts and
// elapsed time at 60 updates a second. The helper gives particles a fixed life of one second, so a
// steady count equals the rate. The component tests add what the runtime brings: child emitters,
// time scale, hiding and calls by name.
ParticleSettings steady(float rate) {
  ParticleSettings s;
  s.emissionRate = rate;
  s.lifetime = {1.0f, 1.0f};
  return s;
}

TEST(ParticleSystem, EmitsAtItsRateAndParticlesDieAtTheEndOfTheirLife) {
  ParticleSystem system(steady(30.0f));
  // 30 updates of 1/60 s at 30 particles a second make 15, and none is old enough to die yet.
  for (int i = 0; i < 30; ++i) system.update(1.0f / 60.0f, glm::mat4(1.0f));  // half a second
  EXPECT_NEAR(double(system.particleCount()), 15.0, 1.0);
  for (int i = 0; i < 90; ++i) system.update(1.0f / 60.0f, glm::mat4(1.0f));
  EXPECT_NEAR(double(system.particleCount()), 30.0, 1.0) << "steady state: rate x lifetime";
  system.setEmissionRate(0.0f);
  // One update more than the one-second life, so that even the last particle born has expired.
  for (int i = 0; i < 61; ++i) system.update(1.0f / 60.0f, glm::mat4(1.0f));
  EXPECT_EQ(system.particleCount(), 0u);
  // A rate of zero is not a stop: the system still counts as emitting.
  EXPECT_TRUE(system.isEmitting());
}

// A looping system of no length (it counts as a thousandth of a second) wraps
// many times a frame; rounding at a wrap must not stall it.
TEST(ParticleSystem, ALoopOfNoLengthKeepsEmittingAndReturns) {
  ParticleSettings s = steady(45.0f);
  s.looping = true;
  s.duration = 0.0f;
  ParticleSystem system(s);
  for (int i = 0; i < 60; ++i) system.update(1.0f / 60.0f, glm::mat4(1.0f));
  EXPECT_NEAR(double(system.particleCount()), 45.0, 2.0);
}

TEST(ParticleSystem, BurstsFireOncePerCycle) {
  struct Case {
    bool looping;
    float seconds;
    size_t expected;
  };
  // The bursts give 5 at the start of a cycle and 7 at 0.6 s. Without looping they fire once, 5
  // and later 12, however long it runs. Looping for 2.5 s takes two whole cycles and the start of
  // a third: 12 + 12 + 5 = 29.
  for (Case c : {Case{false, 0.5f, 5}, Case{false, 1.5f, 12}, Case{false, 3.5f, 12}, Case{true, 2.5f, 29}}) {
    ParticleSettings s = steady(0.0f);
    s.duration = 1.0f;
    s.looping = c.looping;
    // With a life of 100 s nothing dies during the test, so the count is the total ever fired.
    s.lifetime = {100.0f, 100.0f};
    s.bursts = {{0.6f, 7}, {0.0f, 5}};  // out of order on purpose
    ParticleSystem system(s);
    // Adding 0.5 rounds to the nearest whole number of updates, so rounding down cannot lose one.
    for (int i = 0; i < int(c.seconds * 60.0f + 0.5f); ++i) system.update(1.0f / 60.0f, glm::mat4(1.0f));
    EXPECT_EQ(system.particleCount(), c.expected) << "looping " << c.looping << " after " << c.seconds << " s";
    EXPECT_EQ(system.isEmitting(), c.looping || c.seconds < 1.0f);
  }
}

TEST(ParticleSystem, StopKeepsParticlesStopAndClearRemovesThemAndPlayRestarts) {
  ParticleSettings s = steady(60.0f);
  s.bursts = {{0.0f, 10}};
  ParticleSystem system(s);
  for (int i = 0; i < 30; ++i) system.update(1.0f / 60.0f, glm::mat4(1.0f));
  const size_t before = system.particleCount();
  ASSERT_GT(before, 30u);
  system.stop();
  system.update(1.0f / 60.0f, glm::mat4(1.0f));
  EXPECT_FALSE(system.isEmitting());
  EXPECT_TRUE(system.isPlaying()) << "the particles out still show";
  EXPECT_LE(system.particleCount(), before);
  EXPECT_GT(system.particleCount(), 0u);
  system.play();
  system.update(1.0f / 60.0f, glm::mat4(1.0f));
  // The oldest particles are little more than half a second old, so none has died and the new
  // burst of 10 adds to them.
  EXPECT_GE(system.particleCount(), before + 1) << "play starts a new cycle: the burst fires again";
  system.stopAndClear();
  EXPECT_EQ(system.particleCount(), 0u);
  EXPECT_FALSE(system.isPlaying());
  // A whole second passes to show that clearing also ended the emission, not just the particles
  // already out.
  system.update(1.0f, glm::mat4(1.0f));
  EXPECT_EQ(system.particleCount(), 0u);
}

TEST(ParticleSystem, TheSameSeedGivesTheSameParticles) {
  ParticleSettings s = steady(100.0f);
  // The random spread comes from the seed, so two systems given equal updates must match exactly,
  // position by position.
  s.seed = 42;
  ParticleSystem a(s), b(s);
  for (int i = 0; i < 20; ++i) {
    a.update(1.0f / 60.0f, glm::mat4(1.0f));
    b.update(1.0f / 60.0f, glm::mat4(1.0f));
  }
  ASSERT_EQ(a.particleCount(), b.particleCount());
  for (size_t i = 0; i < a.particleCount(); ++i) EXPECT_EQ(a.particles()[i].position, b.particles()[i].position);
}

TEST(ParticleSystem, AConeEmitsAlongTheEmittersForwardAndWorldParticlesStayBehind) {
  ParticleSettings s = steady(0.0f);
  s.shape = EmitShape::Cone;
  s.coneAngle = 10.0f;
  s.speed = {5.0f, 5.0f};
  ParticleSystem system(s);
  // Emitter turned to face +x.
  const glm::mat4 emitter = glm::rotate(glm::mat4(1.0f), glm::radians(90.0f), glm::vec3(0, 1, 0));
  system.emit(50, emitter);
  // The cone opens 10 degrees from the axis, and cos(10°) is about 0.985, just above the bound.
  for (const auto& p : system.particles()) EXPECT_GT(glm::normalize(p.velocity).x, 0.98f);
  const glm::vec3 first = system.particles()[0].position;
  // The emitter jumps 100 m away while the particle flies only 5 m/s * 0.1 s = 0.5 m, so a
  // particle carried along would be far outside the limit.
  system.update(0.1f, glm::translate(glm::mat4(1.0f), glm::vec3(100, 0, 0)));
  EXPECT_LT(glm::length(system.particles()[0].position - first), 1.0f) << "world-space particles do not follow";
}

class ParticleEmitters : public RuntimeTest {};

TEST_F(ParticleEmitters, StopLetsParticlesLiveStopAndClearEmptiesTheWholeEffect) {
  load(R"({"objects": [{"name": "Effect", "components": [{"type": "ParticleEmitter", "emissionRate": 50}],
    "children": [{"name": "Sparks", "components": [{"type": "ParticleEmitter", "emissionRate": 0,
                   "bursts": [{"time": 0, "count": 8}], "lifetime": [3, 3]}]}]}]})");
  auto& effect = on<ParticleEmitter>("Effect");
  auto& sparks = on<ParticleEmitter>("Effect/Sparks");
  frames(30);
  ASSERT_GT(effect.particleCount(), 10u);
  ASSERT_EQ(sparks.particleCount(), 8u);

  effect.stop();
  frames(1);
  EXPECT_FALSE(effect.isEmitting());
  EXPECT_FALSE(sparks.isEmitting()) << "children stop too";
  EXPECT_GT(effect.particleCount(), 0u);
  EXPECT_EQ(sparks.particleCount(), 8u);

  effect.play();
  frames(1);
  EXPECT_TRUE(sparks.isEmitting());
  // The first 8 sparks live for 3 s and are still out, so the new burst makes 8 + 8 = 16.
  EXPECT_EQ(sparks.particleCount(), 16u) << "the burst fires again on play";

  effect.stopAndClear();
  EXPECT_EQ(effect.particleCount(), 0u);
  EXPECT_EQ(sparks.particleCount(), 0u);
  frames(10);
  EXPECT_EQ(effect.particleCount(), 0u);
  EXPECT_FALSE(effect.isPlaying());
}

TEST_F(ParticleEmitters, ScaledTimeDrivesThemAndDeactivationClearsThem) {
  load(R"({"objects": [{"name": "Smoke", "components": [{"type": "ParticleEmitter", "emissionRate": 60,
    "lifetime": [10, 10]}]}]})");
  auto& smoke = on<ParticleEmitter>("Smoke");
  frames(30);
  const size_t count = smoke.particleCount();
  EXPECT_NEAR(double(count), 30.0, 1.0);
  // Emitters run on scaled time. At scale zero nothing is born and nothing ages, so the count
  // stands still.
  runtime().setTimeScale(0.0f);
  frames(30);
  EXPECT_EQ(smoke.particleCount(), count) << "paused";
  runtime().setTimeScale(1.0f);
  smoke.object().setShown(false);
  frames(1);
  EXPECT_EQ(smoke.particleCount(), 0u);
  smoke.object().setShown(true);
  frames(30);
  // Particles here live 10 s, so had hiding kept the first 30, about 60 would show now.
  EXPECT_NEAR(double(smoke.particleCount()), 30.0, 1.0) << "plays again on its own when it comes back";
}

TEST_F(ParticleEmitters, OperationsByNameAndEmissionRateWrites) {
  load(R"({"objects": [{"name": "Exhaust", "components": [{"type": "ParticleEmitter", "emissionRate": 0,
    "playOnCreate": false}]}]})");
  auto& exhaust = on<ParticleEmitter>("Exhaust");
  frames(10);
  EXPECT_FALSE(exhaust.isPlaying());
  EXPECT_TRUE(exhaust.callOperation("Play"));
  // The rate is a plain field read while the emitter runs, so a write takes effect without another
  // Play: 120 a second over 30 frames gives 60.
  exhaust.emissionRate = 120.0f;  // as game code lerps it each frame
  frames(30);
  EXPECT_NEAR(double(exhaust.particleCount()), 60.0, 1.5);
  EXPECT_TRUE(exhaust.callOperation("StopAndClear"));
  EXPECT_EQ(exhaust.particleCount(), 0u);
  // Emit adds its particles at once. The emitter has just been stopped and no frame runs before
  // the count is read.
  EXPECT_TRUE(exhaust.callOperation("Emit", CallArgument(5)));
  EXPECT_EQ(exhaust.particleCount(), 5u);
}

}  // namespace
}  // namespace outrider
