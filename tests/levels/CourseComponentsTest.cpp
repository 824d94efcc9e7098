/*
 * Drops two physics bodies into a trigger volume of water and checks which one ends an islands
 * run. Each half loads its own scene through PointRunFixture, lets the fall play out for two
 * seconds, then reads the manager, the HUD and the recorded events. The crate must change nothing;
 * the bike must end the run once and start the splash.
 */
#include <gtest/gtest.h>

#include "PointRunFixture.h"
#include "platform/physics/RigidBody.h"
#include "platform/render/ParticleEmitter.h"

namespace outrider::testing {
namespace {

class CourseComponentsTest : public PointRunFixture {};

// Two bodies dropped over the sea: the bike (its collider tagged "Motor") and a crate.
Json faller(const char* name, const char* colliderTag, float x) {
  return {{"name", name},
          {"position", {x, 6, 0}},
          {"components", {{{"type", "RigidBody"}, {"mass", 100}}}},
          {"children", {{{"name", "Body"}, {"tag", colliderTag}, {"components", {{{"type", "BoxCollider"}}}}}}}};
}
// The trigger is 4 high and centred at -2, so its top lies at y = 0, below the fallers' start at
// 6.
Json sea() {
  return {{"name", "Sea"},
          {"components",
           {{{"type", "IslandsWater"}, {"splash", "Sea/Splash"}},
            {{"type", "BoxCollider"}, {"isTrigger", true}, {"size", {200, 4, 200}}, {"centre", {0, -2, 0}}}}},
          {"children",
           {{{"name", "Splash"},
             {"position", {0, 0.3, 0}},
             {"components", {{{"type", "ParticleEmitter"}, {"playOnCreate", false}, {"looping", false}}}}}}}};
}

TEST_F(CourseComponentsTest, TheBikeDroppingIntoTheSeaEndsTheIslandsRunWithASplashWhereItWentIn) {
  load({.manager = "GameManagerIslands", .extraObjects = {sea(), faller("Crate", "", -20)}});
  frames(1);
  seconds(2.0f);  // the crate sinks in: nothing happens
  EXPECT_FALSE(manager().isGameOver());
  auto* splash = runtime().findByPath("Sea/Splash")->find<ParticleEmitter>();
  EXPECT_FALSE(splash->isPlaying());

  // This load builds a new runtime with empty event records, so the earlier splash pointer is dead
  // and is looked up again below.
  load({.manager = "GameManagerIslands", .extraObjects = {sea(), faller("Bike", "Motor", 12)}});
  frames(1);
  seconds(2.0f);
  EXPECT_TRUE(manager().isGameOver());
  EXPECT_TRUE(active("Hud/GameOver"));
  EXPECT_EQ(runtime().events().recorded("call").back()["op"], "FellIntoWater");
  splash = runtime().findByPath("Sea/Splash")->find<ParticleEmitter>();
  EXPECT_TRUE(splash->isPlaying());
  EXPECT_NEAR(splash->transform().position().x, 12.0f, 0.5f);
  EXPECT_NEAR(splash->transform().position().y, 0.3f, 1e-4f);
  EXPECT_EQ(runtime().events().recorded("pointrun.over").size(), 1u);
}

}  // namespace
}  // namespace outrider::testing
