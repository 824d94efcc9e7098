#include <gtest/gtest.h>

#include "PointRunFixture.h"
#include "platform/physics/RigidBody.h"
#include "platform/physics/SceneryColliders.h"
#include "platform/render/ParticleEmitter.h"
#include "platform/render/Terrain.h"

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
  load({.manager = "GameManagerIslands", .extraObjects = {sea(), faller("Crate", "Untagged", -20)}});
  frames(1);
  seconds(2.0f);  // the crate sinks in: nothing happens
  EXPECT_FALSE(manager().isGameOver());
  auto* splash = runtime().findByPath("Sea/Splash")->getComponent<ParticleEmitter>();
  EXPECT_FALSE(splash->isPlaying());

  load({.manager = "GameManagerIslands", .extraObjects = {sea(), faller("Bike", "Motor", 12)}});
  frames(1);
  seconds(2.0f);
  EXPECT_TRUE(manager().isGameOver());
  EXPECT_TRUE(active("Hud/GameOver"));
  EXPECT_EQ(runtime().events().recorded("call").back()["op"], "FellIntoWater");
  splash = runtime().findByPath("Sea/Splash")->getComponent<ParticleEmitter>();
  EXPECT_TRUE(splash->isPlaying());
  EXPECT_NEAR(splash->transform().position().x, 12.0f, 0.5f);
  EXPECT_NEAR(splash->transform().position().y, 0.3f, 1e-4f);
  EXPECT_EQ(runtime().events().recorded("pointrun.over").size(), 1u);
}

TEST_F(CourseComponentsTest, TheHillsAreSolidWhereTheyAreDrawn) {
  const Json hills = {{"name", "Hills"},
                      {"position", {10, 5, -20}},
                      {"components",
                       {{{"type", "TerrainGround"}},
                        {{"type", "Terrain"}, {"size", {200, 160}}, {"cells", 40}, {"height", 12}, {"seed", 3}},
                        {{"type", "TerrainCollider"}}}}};
  load({.extraObjects = {hills}});
  SceneObject* object = runtime().findByName("Hills");
  auto* terrain = object->getComponent<Terrain>();
  auto* collider = object->getComponent<TerrainCollider>();
  // At the drawn grid's corners the two agree exactly, between them within the facets' bend.
  for (auto [x, z] : {std::pair{0.0f, 0.0f}, {-100.0f, -80.0f}, {100.0f, 80.0f}, {35.0f, -12.0f}, {-60.0f, 44.0f}}) {
    float height = 0.0f;
    ASSERT_TRUE(collider->localHeight(x, z, height)) << x << ", " << z;
    EXPECT_NEAR(height, terrain->localHeight(x, z), 1e-3f) << x << ", " << z;
  }
  float between = 0.0f;
  ASSERT_TRUE(collider->localHeight(37.5f, -14.5f, between));
  EXPECT_NEAR(between, terrain->localHeight(37.5f, -14.5f), 0.5f);
}

}  // namespace
}  // namespace outrider::testing
