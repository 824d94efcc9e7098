// Fast bodies against thin scenery, and the sphere sweep that projectiles use.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/physics/SimWorld.h"
#include "SimShapes.h"

namespace outrider::physics {
namespace {

// A 0.1 m thick square facing -z at z = 0, as each kind of scenery.
enum class Wall { Box, Mesh, HeightField };

const char* nameOf(Wall wall) {
  switch (wall) {
    case Wall::Box: return "Box";
    case Wall::Mesh: return "Mesh";
    case Wall::HeightField: return "HeightField";
  }
  return "Unknown";
}
std::string wallName(const ::testing::TestParamInfo<Wall>& info) { return nameOf(info.param); }
void PrintTo(Wall wall, std::ostream* out) { *out << nameOf(wall); }

// Builds the wall; a height field lies flat, so its case drops the body onto it instead.
Shape& makeWall(World& world, Wall kind) {
  if (kind == Wall::Box) {
    Shape& s = world.createShape(box({20.0f, 20.0f, 0.1f}));
    return s;
  }
  if (kind == Wall::Mesh) {
    auto mesh = std::make_shared<TriangleMesh>();
    // Two triangles facing -z, the side the body comes from.
    mesh->vertices = {{-10, -10, 0}, {10, -10, 0}, {10, 10, 0}, {-10, 10, 0}};
    mesh->indices = {0, 2, 1, 0, 3, 2};
    ShapeGeometry g;
    g.kind = ShapeKind::Mesh;
    g.mesh = mesh;
    return world.createShape(g);
  }
  auto grid = std::make_shared<HeightGrid>();
  grid->columns = grid->rows = 5;
  grid->cellSize = {5.0f, 5.0f};
  grid->heights.assign(25, 0.0f);
  ShapeGeometry g;
  g.kind = ShapeKind::HeightField;
  g.grid = grid;
  Shape& s = world.createShape(g);
  s.setPose({-10.0f, 0.0f, -10.0f}, kNoTurn);
  return s;
}

class FastBody : public ::testing::TestWithParam<Wall> {};

TEST_P(FastBody, At40MetresASecondNeverPassesAThinWall) {
  World world;
  makeWall(world, GetParam());
  const bool flat = GetParam() == Wall::HeightField;
  // A bike-sized box met side on: at 40 m/s it moves 0.8 m a step, twice its
  // own thickness and eight times the wall's.
  Body& body = world.createBody(flat ? glm::vec3(0, 3, 0) : glm::vec3(0, 0, -3), kNoTurn);
  world.createShape(box({1.5f, 0.5f, 0.4f}), &body);
  body.setMass(300.0f);
  world.setGravity(glm::vec3(0.0f));
  body.setVelocity(flat ? glm::vec3(0, -40, 0) : glm::vec3(0, 0, 40));
  for (int i = 0; i < 50; ++i) {
    world.step(kStep);
    if (flat)
      ASSERT_GT(body.position().y, 0.0f) << "step " << i;
    else
      ASSERT_LT(body.position().z, 0.0f) << "step " << i;
  }
}

TEST_P(FastBody, WithSweepingOffTheSameBodyTunnels) {
  // Shows the fault the sweep is there for, so the test above means something.
  World world;
  world.setSweptBodies(false);
  makeWall(world, GetParam());
  const bool flat = GetParam() == Wall::HeightField;
  Body& body = world.createBody(flat ? glm::vec3(0, 3, 0) : glm::vec3(0, 0, -3), kNoTurn);
  world.createShape(box({1.5f, 0.5f, 0.4f}), &body);
  world.setGravity(glm::vec3(0.0f));
  body.setVelocity(flat ? glm::vec3(0, -120, 0) : glm::vec3(0, 0, 120));
  for (int i = 0; i < 10; ++i) world.step(kStep);
  if (flat)
    EXPECT_LT(body.position().y, 0.0f);
  else
    EXPECT_GT(body.position().z, 0.0f);
}

INSTANTIATE_TEST_SUITE_P(Scenery, FastBody, ::testing::Values(Wall::Box, Wall::Mesh, Wall::HeightField), wallName);

TEST(SweptBody, KeepsItsSpeedAlongTheSurfaceItMet) {
  World world;
  world.createShape(box({40.0f, 0.1f, 40.0f}));
  Body& body = world.createBody({0, 2, 0}, kNoTurn);
  world.createShape(sphere(0.2f), &body);
  world.setGravity(glm::vec3(0.0f));
  body.setVelocity({10.0f, -60.0f, 0.0f});
  world.step(kStep);
  world.step(kStep);
  EXPECT_GT(body.position().y, 0.05f);
  EXPECT_NEAR(body.velocity().x, 10.0f, 1.0f);
}

TEST(SphereSweep, FindsTheFirstThingOnThePathAndHowFarTheCentreGets) {
  World world;
  Shape& near = world.createShape(box({2.0f, 2.0f, 0.1f}));
  near.setPose({0, 0, 5}, kNoTurn);
  Shape& far = world.createShape(box({2.0f, 2.0f, 0.1f}));
  far.setPose({0, 0, 9}, kNoTurn);
  auto hit = world.sweepSphere({0, 0, 0}, {0, 0, 20}, 0.25f);
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit->shape, &near);
  EXPECT_NEAR(hit->distance, 5.0f - 0.05f - 0.25f, 0.02f);
  EXPECT_NEAR(hit->normal.z, -1.0f, 1e-3f);
  EXPECT_NEAR(hit->point.z, 4.95f, 0.02f);
}

TEST(SphereSweep, MissesBesideAShapeAndStopsShortOfTheEnd) {
  World world;
  Shape& wall = world.createShape(box({2.0f, 2.0f, 0.1f}));
  wall.setPose({0, 0, 5}, kNoTurn);
  EXPECT_FALSE(world.sweepSphere({1.6f, 0, 0}, {1.6f, 0, 20}, 0.5f));  // passes 0.1 m beside it
  EXPECT_TRUE(world.sweepSphere({1.4f, 0, 0}, {1.4f, 0, 20}, 0.5f));
  EXPECT_FALSE(world.sweepSphere({0, 0, 0}, {0, 0, 4}, 0.25f));  // ends before it
  EXPECT_FALSE(world.sweepSphere({0, 0, 0}, {0, 0, 0}, 0.25f));  // no path at all
}

TEST(SphereSweep, HonoursLayersAndTriggers) {
  World world;
  Shape& trigger = world.createShape(box({2.0f, 2.0f, 0.1f}));
  trigger.setPose({0, 0, 3}, kNoTurn);
  trigger.setTrigger(true);
  Shape& other = world.createShape(box({2.0f, 2.0f, 0.1f}));
  other.setPose({0, 0, 6}, kNoTurn);
  other.setLayer(4);
  EXPECT_FALSE(world.sweepSphere({0, 0, 0}, {0, 0, 10}, 0.2f, ~(1u << 4)));
  auto seen = world.sweepSphere({0, 0, 0}, {0, 0, 10}, 0.2f, kAllLayers, true);
  ASSERT_TRUE(seen);
  EXPECT_EQ(seen->shape, &trigger);
  auto solid = world.sweepSphere({0, 0, 0}, {0, 0, 10}, 0.2f);
  ASSERT_TRUE(solid);
  EXPECT_EQ(solid->shape, &other);
}

TEST(SphereSweep, HitsAMovingBodysOwnCollider) {
  World world;
  Body& body = world.createBody({0, 0, 5}, kNoTurn);
  Shape& ball = world.createShape(sphere(0.5f), &body);
  world.step(kStep);
  auto hit = world.sweepSphere({0, 0, 0}, {0, 0, 10}, 0.1f);
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit->shape, &ball);
  EXPECT_EQ(hit->body, &body);
}

// The bike's under-the-ground check is skipped when this says there are none,
// so it must follow every shape made, reshaped and destroyed.
TEST(HeightFields, CountedThroughCreateReshapeAndDestroy) {
  World world;
  Shape& ground = world.createShape(box({10.0f, 1.0f, 10.0f}));
  EXPECT_FALSE(world.hasHeightFields());
  Shape& field = makeWall(world, Wall::HeightField);
  Shape& other = makeWall(world, Wall::HeightField);
  EXPECT_TRUE(world.hasHeightFields());
  const ShapeGeometry fieldShape = field.geometry();
  field.setGeometry(box({1.0f, 1.0f, 1.0f}));
  other.setGeometry(other.geometry());
  world.destroyShape(other);
  world.destroyShape(other);
  EXPECT_FALSE(world.hasHeightFields());
  ground.setGeometry(fieldShape);
  EXPECT_TRUE(world.hasHeightFields());
  world.destroyShape(ground);
  EXPECT_FALSE(world.hasHeightFields());
}

}  // namespace
}  // namespace outrider::physics
