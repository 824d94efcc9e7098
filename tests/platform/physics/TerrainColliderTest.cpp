// A terrain collider that follows the drawn Terrain touches exactly the drawn triangles.

#include <gtest/gtest.h>

#include "PhysicsScene.h"
#include "platform/physics/SceneryColliders.h"
#include "platform/render/Terrain.h"

namespace outrider::testing {
namespace {

// Checks that a collider told to follow a terrain gives the same ground heights as the mesh that
// is drawn. The drawn triangles are copied into a mesh collider 200 m along x, and rays dropped at
// matching points on both must agree. The collider's own height lookup is held against the same
// rays, and the last test covers an object that has no terrain to follow.
class TerrainColliders : public PhysicsScene {};

TEST_F(TerrainColliders, FollowTheDrawnTerrainTriangleForTriangle) {
  load(R"([{"name": "Hills", "position": [0, 1, 0], "components": [
             {"type": "Terrain", "size": [60, 40], "cells": 12, "height": 8, "featureSize": 15, "seed": 4},
             {"type": "TerrainCollider", "followTerrain": true}]},
           {"name": "Drawn", "position": [200, 1, 0]}])");
  // The drawn triangles themselves, as a mesh 200 m along x, for comparison.
  const MeshData& drawn = component<Terrain>("Hills").mesh().data();
  std::vector<int> indices(drawn.indices.begin(), drawn.indices.end());
  object("Drawn").addComponent<MeshCollider>().setTriangles(drawn.positions, indices);
  steps(1);

  auto groundAt = [&](float x, float z) {
    auto hit = physics().raycast({x, 50.0f, z}, {0.0f, -1.0f, 0.0f}, 100.0f);
    // A miss reads as -100, far below any real ground here, so a hole in either collider fails the
    // comparison.
    return hit ? hit->point.y : -100.0f;
  };
  auto& collider = component<TerrainCollider>("Hills");
  Random random(3);
  for (int i = 0; i < 200; ++i) {
    // The terrain spans 30 m and 20 m either side of its centre; the points stay 0.1 m inside,
    // away from the edges.
    float x = random.range(-29.9f, 29.9f), z = random.range(-19.9f, 19.9f);
    float followed = groundAt(x, z);
    EXPECT_NEAR(followed, groundAt(200.0f + x, z), 1e-3f) << x << ", " << z;
    float local = 0.0f;
    ASSERT_TRUE(collider.localHeight(x, z, local));
    // Local heights leave out the object's position, so its y of 1 is added back.
    EXPECT_NEAR(followed, 1.0f + local, 1e-3f);
  }
  // Changing the drawn terrain changes what is touched.
  float before = groundAt(3.0f, 4.0f);
  component<Terrain>("Hills").height = 2.0f;
  // The collider picks up the new height during a step, so one must run before the next ray.
  steps(1);
  EXPECT_NE(groundAt(3.0f, 4.0f), before);
  EXPECT_EQ(groundAt(31.0f, 0.0f), -100.0f) << "nothing beyond the drawn edge";
}

TEST_F(TerrainColliders, WithoutATerrainTheFollowingColliderIsEmpty) {
  load(R"([{"name": "Bare", "components": [{"type": "TerrainCollider", "followTerrain": true}]}])");
  steps(1);
  EXPECT_FALSE(physics().raycast({0.0f, 50.0f, 0.0f}, {0.0f, -1.0f, 0.0f}, 100.0f));
  float height = 0.0f;
  EXPECT_FALSE(component<TerrainCollider>("Bare").localHeight(0.0f, 0.0f, height));
}

}  // namespace
}  // namespace outrider::testing
