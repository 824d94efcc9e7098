/*
 * Runs navigation agents in a real Runtime built on a temporary folder. A test loads a scene file,
 * gives the walker a destination, then steps frames and reads back its transform, velocity and
 * remaining distance. The mesh belongs to the NavigationWorld service and is built or read from
 * its cache during loading, so a scene must be loaded before a destination is set. The fixture's
 * frame loop also records whether the agent ever cut through the wall.
 */
#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>

#include <gtest/gtest.h>

#include "platform/core/Runtime.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Transform.h"
#include "platform/navigation/NavMeshCache.h"
#include "platform/navigation/NavigationAgent.h"
#include "platform/navigation/NavigationSurface.h"
#include "platform/navigation/NavigationWorld.h"
#include "support/FrameStep.h"
#include "support/TempFolder.h"

namespace outrider {
namespace {

namespace fs = std::filesystem;
using testing::kFrame;

// A 40 x 40 m floor, a 12 m wall across x = 0 and one agent at (-8, 0, 0).
constexpr const char* kArena = R"({"objects": [
  {"name": "Floor", "scale": [4, 1, 4],
   "components": [{"type": "NavigationSurface", "shape": "Plane", "size": [10, 0, 10]}]},
  {"name": "Wall", "position": [0, 1.5, 0],
   "components": [{"type": "NavigationSurface", "size": [1, 3, 12], "obstacle": true}]},
  {"name": "Walker", "position": [-8, 0, 0],
   "components": [{"type": "NavigationAgent", "speed": 4}]}
]})";

class NavigationWorldTest : public ::testing::Test {
protected:
  // The scene file is written before the Runtime exists. The data folder sits under the same
  // temporary root, so each test starts with an empty mesh cache.
  void SetUp() override {
    fs::create_directories(root / "scenes");
    fs::create_directories(root / "templates");
    writeScene("Arena", kArena);
    runtime = std::make_unique<Runtime>(RuntimeConfig{root, root / "data", 7, true});
  }
  // Drops the Runtime while the temporary folder it reads and writes still exists.
  void TearDown() override { runtime.reset(); }
  void writeScene(const std::string& name, const std::string& json) {
    // The stream is a temporary, so the file is flushed and closed by the end of this statement
    // and can be loaded straight after.
    std::ofstream(root / "scenes" / (name + ".json")) << json;
  }
  // Looks the agent up on every call, so it stays right after another scene load. The result is
  // dereferenced unchecked, so the object must exist and be active.
  NavigationAgent& walker() { return *runtime->findByName("Walker")->find<NavigationAgent>(); }
  NavigationWorld& world() { return runtime->service<NavigationWorld>(); }

  // Frames until the walker's remaining distance is below `within`; the frames taken, or -1.
  int walk(float within, int maxFrames = 60 * 20) {
    // A frame runs before the first check, so success is at least 1 and callers can test for a
    // result above 0.
    for (int frame = 1; frame <= maxFrames; ++frame) {
      runtime->frame(kFrame);
      const glm::vec3 p = walker().transform().position();
      // The wall reaches 0.5 m in x and 6 m in z from the origin; 0.3 m is added to both. The flag
      // is never cleared, and frames a test steps itself are not checked.
      if (std::abs(p.x) < 0.8f && std::abs(p.z) < 6.3f) enteredWall = true;
      if (walker().remainingDistance() < within) return frame;
    }
    return -1;
  }

  // Order matters: root is initialised from folder, and members are destroyed in reverse, so the
  // folder goes last.
  testing::TempFolder folder{"nav-world-"};
  fs::path root = folder.path();
  std::unique_ptr<Runtime> runtime;
  bool enteredWall = false;
};

TEST_F(NavigationWorldTest, AgentWalksItsObjectAroundTheWallToItsDestination) {
  runtime->loadScene("Arena");
  ASSERT_TRUE(world().mesh());
  runtime->frame(kFrame);
  ASSERT_TRUE(walker().setDestination({8, 0, 0}));
  runtime->frame(kFrame);
  EXPECT_TRUE(walker().hasPath());
  // The straight line is 16 m. Round a wall end it is about 9.6 + 1 + 9.6 = 20.2 m, so more than
  // 19 m shows that the path bends.
  EXPECT_GT(walker().remainingDistance(), 19.0f);

  ASSERT_GT(walk(0.5f), 0) << "stuck at x " << walker().transform().position().x;
  EXPECT_FALSE(enteredWall);
  const glm::vec3 end = walker().transform().position();
  // Measured in the ground plane only, with 0.1 m to spare over the 0.5 m at which walk stopped;
  // height has its own tolerance below.
  EXPECT_LT(glm::distance(glm::vec2(end.x, end.z), glm::vec2(8, 0)), 0.6f);
  EXPECT_NEAR(end.y, 0.0f, 0.15f);
}

TEST_F(NavigationWorldTest, TheObjectTurnsAlongItsPathOnlyWhileRotationUpdatingIsOn) {
  runtime->loadScene("Arena");
  walker().setDestination({-8, 0, 15});  // straight ahead along +z
  for (int i = 0; i < 90; ++i) runtime->frame(kFrame);
  EXPECT_GT(walker().transform().forward().z, 0.99f);
  // Read in mid-walk: the target is 15 m off, so that the agent has not begun to arrive.
  EXPECT_GT(walker().velocity().z, 3.0f);

  walker().updateRotation = false;
  walker().setDestination({-18, 0, 15});  // now along -x
  for (int i = 0; i < 90; ++i) runtime->frame(kFrame);
  EXPECT_LT(walker().velocity().x, -1.0f);
  // Moving at up to 4 m/s with more than 1 m/s towards -x, a heading that followed the course
  // would have forward.z of at most about 0.97.
  EXPECT_GT(walker().transform().forward().z, 0.99f) << "kept its heading";
}

TEST_F(NavigationWorldTest, StopHoldsTheObjectAndResumeWalksOn) {
  runtime->loadScene("Arena");
  walker().setDestination({8, 0, 0});
  for (int i = 0; i < 60; ++i) runtime->frame(kFrame);
  walker().speed = 0.0f;
  walker().stop();
  EXPECT_TRUE(walker().isStopped());
  // Lets the agent settle before its position is noted; the next 60 frames must then change
  // nothing.
  for (int i = 0; i < 60; ++i) runtime->frame(kFrame);
  const glm::vec3 held = walker().transform().position();
  const float remaining = walker().remainingDistance();
  for (int i = 0; i < 60; ++i) runtime->frame(kFrame);
  EXPECT_LT(glm::distance(walker().transform().position(), held), 0.01f);
  // The distance survives the stop, so the path is kept and resume() needs no new destination.
  EXPECT_NEAR(walker().remainingDistance(), remaining, 0.01f);

  walker().speed = 2.0f;
  walker().resume();
  for (int i = 0; i < 120; ++i) runtime->frame(kFrame);
  EXPECT_NEAR(glm::length(walker().velocity()), 2.0f, 0.1f) << "the new speed applies";
  ASSERT_GT(walk(0.5f), 0);
  EXPECT_FALSE(enteredWall);
}

TEST_F(NavigationWorldTest, ADestinationInsideTheWallLeadsToTheNearestSideOfIt) {
  runtime->loadScene("Arena");
  // Nearer the far face (x = 0.5) than the near one: the agent goes round to the far side.
  ASSERT_TRUE(walker().setDestination({0.2f, 1.0f, 3.0f}));
  // The distance runs to the point the destination was moved to, not to the one asked for: the end
  // checked below is at least 0.5 m from x = 0.2, yet less than 0.2 m remains.
  ASSERT_GT(walk(0.2f), 0);
  const glm::vec3 end = walker().transform().position();
  // Accepts x from 0.7 to 1.5, which rules out the near side and leaves room for the agent's
  // clearance from the face at 0.5.
  EXPECT_NEAR(end.x, 1.1f, 0.4f);
  EXPECT_NEAR(end.z, 3.0f, 0.4f);
}

TEST_F(NavigationWorldTest, MovingTheObjectByHandOrWarpingMovesTheAgentAndKeepsTheDestination) {
  runtime->loadScene("Arena");
  walker().setDestination({8, 0, 0});
  for (int i = 0; i < 30; ++i) runtime->frame(kFrame);
  // Only the transform is told; the agent has to notice the jump in the next frame and plan again
  // from there.
  walker().transform().setPosition({8, 0, 12});
  runtime->frame(kFrame);
  EXPECT_LT(glm::distance(walker().transform().position(), glm::vec3(8, 0, 12)), 0.2f);
  ASSERT_GT(walk(0.5f), 0);
  EXPECT_FALSE(enteredWall) << "walked straight down, not back round the wall";

  walker().setDestination({-8, 0, -12});
  EXPECT_TRUE(walker().warp({-8, 0, 12}));
  // No frame has run since warp(), so it must move the object and clear the velocity itself. The
  // walk that follows shows that the destination set before it still holds.
  EXPECT_LT(glm::distance(walker().transform().position(), glm::vec3(-8, 0, 12)), 0.15f);
  EXPECT_EQ(glm::length(walker().velocity()), 0.0f);
  ASSERT_GT(walk(0.5f), 0);
}

TEST_F(NavigationWorldTest, ASwitchedOffAgentStaysPutAndForgetsItsPath) {
  runtime->loadScene("Arena");
  walker().setDestination({-8, 0, 15});
  for (int i = 0; i < 30; ++i) runtime->frame(kFrame);
  walker().setEnabled(false);
  // One frame takes in the switch-off before the position is noted; from then on it must match
  // exactly.
  runtime->frame(kFrame);
  const glm::vec3 held = walker().transform().position();
  for (int i = 0; i < 60; ++i) runtime->frame(kFrame);
  EXPECT_EQ(walker().transform().position(), held);
  EXPECT_FALSE(walker().hasPath());

  walker().setEnabled(true);
  for (int i = 0; i < 60; ++i) runtime->frame(kFrame);
  EXPECT_LT(glm::distance(walker().transform().position(), held), 0.05f) << "no destination after switching back on";
  EXPECT_EQ(walker().remainingDistance(), kUnknownDistance);

  // An inactive object's agent does not walk either.
  NavigationAgent& agent = walker();  // found by name only while active
  // Set while the object is still shown, so the agent has somewhere to go and only the hiding can
  // hold it.
  agent.setDestination({-8, 0, -15});
  agent.object().setShown(false);
  for (int i = 0; i < 60; ++i) runtime->frame(kFrame);
  EXPECT_LT(glm::distance(agent.transform().position(), held), 0.05f);
}

TEST_F(NavigationWorldTest, NothingWalksWhileTimeIsStopped) {
  runtime->loadScene("Arena");
  walker().setDestination({-8, 0, 15});
  for (int i = 0; i < 30; ++i) runtime->frame(kFrame);
  runtime->setTimeScale(0.0f);
  const glm::vec3 held = walker().transform().position();
  for (int i = 0; i < 60; ++i) runtime->frame(kFrame);
  EXPECT_EQ(walker().transform().position(), held);
  runtime->setTimeScale(1.0f);
  runtime->frame(kFrame);
  // One frame is enough to move again, so stopping time did not drop the path.
  EXPECT_GT(walker().transform().position().z, held.z);
}

TEST_F(NavigationWorldTest, TheSecondLoadOfASceneUsesTheCachedMeshAndADamagedCacheIsRebuilt) {
  runtime->loadScene("Arena");
  ASSERT_TRUE(world().mesh());
  // Nothing has been cached yet in this test's own folder, so the first load has to build.
  EXPECT_FALSE(world().lastBuildFromCache());
  ASSERT_EQ(world().cacheFolder(), root / "data" / "navigation");
  ASSERT_TRUE(fs::exists(world().cacheFolder()));
  const int polygons = world().mesh()->polygonCount();

  runtime->loadScene("Arena");
  ASSERT_TRUE(world().mesh());
  EXPECT_TRUE(world().lastBuildFromCache());
  EXPECT_EQ(world().mesh()->polygonCount(), polygons);

  // Overwrites four bytes inside each cache file. Opening for both reading and writing keeps the
  // old contents, so the damage is to the data and not a file cut to nothing.
  for (const auto& file : fs::directory_iterator(world().cacheFolder())) {
    std::fstream f(file.path(), std::ios::in | std::ios::out | std::ios::binary);
    f.seekp(100);
    f.write("\x7f\x7f\x7f\x7f", 4);
  }
  runtime->loadScene("Arena");
  ASSERT_TRUE(world().mesh());
  EXPECT_FALSE(world().lastBuildFromCache());
  // A rebuilt mesh must also be usable, not merely present.
  ASSERT_TRUE(walker().setDestination({8, 0, 0}));
  EXPECT_GT(walk(0.5f), 0);
}

// With no mesh every request must fail softly: the destination is refused, the distance is the
// unknown value and a frame leaves the object exactly at the origin.
TEST_F(NavigationWorldTest, WithoutWalkableSurfacesAgentsHaveNowhereToGo) {
  writeScene("Empty", R"({"objects": [{"name": "Walker", "components": [{"type": "NavigationAgent"}]}]})");
  runtime->loadScene("Empty");
  EXPECT_FALSE(world().mesh());
  EXPECT_FALSE(walker().setDestination({5, 0, 5}));
  EXPECT_FALSE(walker().isOnNavMesh());
  EXPECT_EQ(walker().remainingDistance(), kUnknownDistance);
  runtime->frame(kFrame);
  EXPECT_EQ(walker().transform().position(), glm::vec3(0.0f));
}

TEST_F(NavigationWorldTest, AgentsFollowTheHeightOfATerrain) {
  // A 30 x 30 m slope rising 1 m every 5 m along +z, built by code as a terrain would be.
  writeScene("Hill", R"({"objects": [
    {"name": "Ground", "position": [-15, 0, -15], "components": [{"type": "NavigationSurface", "shape": "Terrain"}]},
    {"name": "Walker", "position": [0, 0, -10], "components": [{"type": "NavigationAgent"}]}]})");
  runtime->loadScene("Hill");
  EXPECT_FALSE(world().mesh()) << "a terrain without heights is left out";
  std::vector<float> heights;
  // Rows run along z, 2 m apart, and all 16 columns of a row share its height: row 15 is 30 m
  // along and 6 m up.
  for (int r = 0; r < 16; ++r)
    for (int c = 0; c < 16; ++c) heights.push_back(r * 2.0f / 5.0f);
  runtime->findByName("Ground")->find<NavigationSurface>()->setHeightGrid(16, 16, {2, 2}, heights);
  // The load built without this terrain, so the mesh is built again now that the heights are
  // there.
  ASSERT_TRUE(world().build());

  ASSERT_TRUE(walker().setDestination({0, 0, 10}));
  ASSERT_GT(walk(0.3f), 0);
  const glm::vec3 end = walker().transform().position();
  EXPECT_NEAR(end.z, 10.0f, 0.4f);
  // The ground starts at z = -15, so at z = 10 the slope is 25 / 5 = 5 m high.
  EXPECT_NEAR(end.y, (end.z + 15.0f) / 5.0f, 0.25f);
}

}  // namespace
}  // namespace outrider
