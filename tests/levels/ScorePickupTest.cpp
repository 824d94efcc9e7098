#include <gtest/gtest.h>

#include "PointRunFixture.h"
#include "levels/ScorePoints.h"
#include "levels/ScorePointsNoTime.h"
#include "platform/physics/RigidBody.h"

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

}  // namespace
}  // namespace outrider::testing
