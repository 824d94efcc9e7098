#include <gtest/gtest.h>

#include "PointRunFixture.h"
#include "levels/PickupComeBack.h"
#include "levels/ScorePoints.h"
#include "levels/ScorePointsNoTime.h"
#include "platform/physics/Collider.h"
#include "platform/physics/RigidBody.h"
#include "platform/render/ParticleEmitter.h"

namespace outrider::testing {
namespace {

// A ring's trigger at z = 10 across the x = 0 lane, and two bodies that fly
// without gravity: the bike (its collider tagged "Motor", as the bike's are)
// on x = 0 and a loose crate on x = 6, through a second ring of its own.
Json ring(const char* name, const char* pickup, float x) {
  return {{"name", name},
          {"position", {x, 1, 10}},
          {"components", {{{"type", pickup}}, {{"type", "BoxCollider"}, {"isTrigger", true}, {"size", {4, 4, 1}}}}}};
}
Json flyer(const char* name, const char* colliderTag, float x) {
  return {{"name", name},
          {"position", {x, 1, 0}},
          {"components", {{{"type", "RigidBody"}, {"mass", 100}, {"useGravity", false}}}},
          {"children", {{{"name", "Body"}, {"tag", colliderTag}, {"components", {{{"type", "BoxCollider"}}}}}}}};
}

class ScorePickupTest : public PointRunFixture {
 protected:
  void loadCourse(const char* manager, const char* pickup) {
    load({.manager = manager,
          .extraObjects = {ring("Ring", pickup, 0), ring("CrateRing", pickup, 6), flyer("Bike", "Motor", 0),
                           flyer("Crate", "", 6)}});
    frames(1);
  }
  void fly(float speed, float seconds) {
    for (const char* name : {"Bike", "Crate"})
      runtime().findByName(name)->find<RigidBody>()->setVelocity({0, 0, speed});
    this->seconds(seconds);
  }
};

TEST_F(ScorePickupTest, TheBikeScoresAtEveryEntryOfARingAndNothingElseScores) {
  loadCourse("GameManager", "ScorePoints");
  fly(20.0f, 0.9f);  // through the ring once
  EXPECT_EQ(manager().score, 100);
  EXPECT_EQ(shown("Hud/PopUp/Seconds"), "+5 Time");
  fly(-20.0f, 0.9f);  // and back through it: the ring never hides itself
  EXPECT_EQ(manager().score, 200);
  EXPECT_EQ(shown("Hud/Score"), "200");
  // Ten more seconds at the start, ticked down by the second that passed.
  EXPECT_EQ(manager().timeInGame, 60 + 10 - 1);
}

TEST_F(ScorePickupTest, IslandPickupsAddPointsOnly) {
  loadCourse("GameManagerIslands", "ScorePointsNoTime");
  fly(20.0f, 0.9f);
  fly(-20.0f, 0.9f);
  EXPECT_EQ(manager().score, 200);
  EXPECT_EQ(manager().timeInGame, 90 - 1);
}

TEST_F(ScorePickupTest, APickupForTheOtherRunFindsNoManagerAndDoesNothing) {
  loadCourse("GameManagerIslands", "ScorePoints");
  fly(20.0f, 0.9f);
  EXPECT_EQ(manager().score, 0);
  EXPECT_EQ(shown("Hud/Score"), "0");
}

TEST_F(ScorePickupTest, ScenesSetTheirOwnPickupValues) {
  load({.extraObjects = {{{"name", "BigRing"},
                          {"components", {{{"type", "ScorePoints"}, {"scoreToAdd", 250}, {"timeToAdd", 0}}}}}}});
  frames(1);
  auto* pickup = runtime().findByName("BigRing")->find<ScorePoints>();
  EXPECT_EQ(pickup->scoreToAdd, 250);
  EXPECT_EQ(pickup->timeToAdd, 0);
  EXPECT_EQ(ScorePoints().scoreToAdd, 100);
  EXPECT_EQ(ScorePoints().timeToAdd, 5);
  EXPECT_EQ(ScorePointsNoTime().scoreToAdd, 100);
}

// A ring that hides once taken: drawn part, burst, and the delay from scene data.
Json comingBackRing(const char* pickup) {
  Json made = ring("Ring", pickup, 0);
  made["components"].push_back({{"type", "PickupComeBack"}, {"comeBackSeconds", 4}, {"burst", "Ring/Burst"}});
  made["children"] = {{{"name", "Drawn"}},
                      {{"name", "Burst"},
                       {"components", {{{"type", "ParticleEmitter"}, {"playOnCreate", false}, {"emissionRate", 0}}}}}};
  return made;
}

class TakenPickup : public ScorePickupTest, public ::testing::WithParamInterface<const char*> {
 protected:
  void SetUp() override {
    ScorePickupTest::SetUp();
    const bool timed = std::string(GetParam()) == "ScorePoints";
    load({.manager = timed ? "GameManager" : "GameManagerIslands",
          .extraObjects = {comingBackRing(GetParam()), flyer("Bike", "Motor", 0), flyer("Crate", "", 6)}});
    frames(1);
  }
  SceneObject& part(const char* name) { return *runtime().findByPath(std::string("Ring/") + name); }
  PickupComeBack& comeBack() { return *runtime().findByName("Ring")->find<PickupComeBack>(); }
};

TEST_P(TakenPickup, ScoresOnceHidesWithABurstAndComesBackAfterItsDelay) {
  fly(20.0f, 0.9f);
  EXPECT_EQ(manager().score, 100);
  EXPECT_FALSE(part("Drawn").isShown());
  EXPECT_TRUE(part("Burst").isShown());
  EXPECT_GT(part("Burst").find<ParticleEmitter>()->particleCount(), 0u);
  EXPECT_FALSE(runtime().findByName("Ring")->find<Collider>()->isLive());
  fly(-20.0f, 0.9f);  // back through where it was: nothing to take
  EXPECT_EQ(manager().score, 100);
  fly(0.0f, 3.0f);  // waits, past 4 s after it was taken
  EXPECT_TRUE(part("Drawn").isShown());
  EXPECT_FALSE(comeBack().taken());
  fly(20.0f, 1.8f);  // and through it again
  EXPECT_EQ(manager().score, 200);
}

TEST_P(TakenPickup, ARestartInPlaceBringsItBackAtOnce) {
  fly(20.0f, 0.9f);
  ASSERT_TRUE(comeBack().taken());
  manager().RestartGame();
  EXPECT_TRUE(part("Drawn").isShown());
  EXPECT_TRUE(runtime().findByName("Ring")->find<Collider>()->isLive());
  seconds(4.0f);  // the cancelled return does not come round again
  EXPECT_FALSE(comeBack().taken());
}

INSTANTIATE_TEST_SUITE_P(BothRuns, TakenPickup, ::testing::Values("ScorePoints", "ScorePointsNoTime"),
                         [](const auto& info) { return std::string(info.param); });

}  // namespace
}  // namespace outrider::testing
