// One seed and one input timeline give one game: the state dump and the event
// log of two runs agree byte for byte, however many threads build the
// navigation mesh.

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include <glm/glm.hpp>

#include "e2e/GameRun.h"
#include "platform/core/ComponentDefinition.h"
#include "platform/core/StateDump.h"
#include "platform/navigation/NavigationAgent.h"
#include "platform/navigation/NavigationWorld.h"
#include "support/SceneFixture.h"

namespace outrider::e2e {
namespace {

std::string fileText(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// A hard ride through the timed run: full throttle, steering on the keys while
// the buttons hold throttle and nitro, the hand brake mid-turn, then the brake.
std::vector<Json> hardRide() {
  return {{{"t", 0.2}, {"press", "AccelerateButton"}},  {{"t", 0.4}, {"key", "left"}, {"down", true}},
          {{"t", 1.5}, {"key", "left"}, {"down", false}}, {{"t", 1.5}, {"press", "NitroButton"}},
          {{"t", 2.5}, {"key", "d"}, {"down", true}},     {{"t", 3.0}, {"press", "HandBrakeButton"}},
          {{"t", 3.5}, {"release", "HandBrakeButton"}},   {{"t", 4.0}, {"key", "d"}, {"down", false}},
          {{"t", 4.0}, {"release", "NitroButton"}},       {{"t", 5.0}, {"release", "AccelerateButton"}},
          {{"t", 5.0}, {"key", "space"}, {"down", true}},  {{"t", 6.0}, {"key", "space"}, {"down", false}}};
}

TEST(Determinism, TheSameRideTwiceGivesTheSameDumpAndEventLog) {
  GameRun first("determinism-1"), second("determinism-2");
  for (GameRun* run : {&first, &second}) {
    run->input(hardRide()).extra("--seed 42");
    ASSERT_EQ(run->play("MainGame", 7.0f), 0) << run->stderrText();
  }
  const Json end = first.object("Motorbike")["position"];
  ASSERT_TRUE(end.is_array());
  const glm::vec3 start(45.0f, 6.0f, 50.0f);
  EXPECT_GT(glm::distance(glm::vec3(end[0], end[1], end[2]), start), 10.0f) << "the ride went somewhere";
  EXPECT_EQ(fileText(first.dir() / "state.json"), fileText(second.dir() / "state.json"));
  EXPECT_EQ(fileText(first.dir() / "events.jsonl"), fileText(second.dir() / "events.jsonl"));
}

// The game's assets with the navigation mesh built on at most `threads` threads.
std::filesystem::path assetsWithBuildThreads(const GameRun& run, int threads) {
  const std::filesystem::path folder = run.dir() / "assets";
  std::filesystem::copy(std::filesystem::path(OUTRIDER_SOURCE_DIR) / "assets", folder,
                        std::filesystem::copy_options::recursive);
  Json settings = Json::parse(std::ifstream(folder / "settings.json"));
  settings["navigation"] = {{"buildThreads", threads}};
  std::ofstream(folder / "settings.json") << settings.dump(2);
  return folder;
}

TEST(Determinism, AMissionWithEnemiesPlaysAlikeOnOneAndFourBuildThreads) {
  GameRun one("determinism-threads-1"), four("determinism-threads-4");
  for (auto [run, threads] : {std::pair{&one, 1}, std::pair{&four, 4}}) {
    run->assets(assetsWithBuildThreads(*run, threads)).input(hardRide()).extra("--seed 5");
    ASSERT_EQ(run->play("Levelw1l1", 8.0f), 0) << run->stderrText();
  }
  const Json agent = one.component("Along/Enemy1_0", "NavigationAgent");
  ASSERT_FALSE(agent.is_null()) << "the first world's first mission has enemies on the mesh";
  EXPECT_EQ(fileText(one.dir() / "state.json"), fileText(four.dir() / "state.json"));
  EXPECT_EQ(fileText(one.dir() / "events.jsonl"), fileText(four.dir() / "events.jsonl"));
}

// Walks to random points of the ground from the seeded source, again and again.
class Wanderer : public Component {
 public:
  void onFirstFrame() override { callLater("PickDestination", 0.0f, 1.5f); }
  void PickDestination() {
    const float x = runtime().random().range(-28.0f, 28.0f);
    const float z = runtime().random().range(-28.0f, 28.0f);
    if (auto* agent = object().find<NavigationAgent>()) agent->setDestination({x, 0.0f, z});
  }
};
const ComponentRegistration<Wanderer> registration("Wanderer", [](ComponentDefinition<Wanderer>& d) {
  d.operation("PickDestination", &Wanderer::PickDestination);
});

class NavigationDeterminism : public testing::SceneFixture {
 protected:
  // The dump and the event log after four seconds of agents wandering over a
  // ground of several tiles with walls on it.
  std::string wander(int buildThreads) {
    runtime_ = std::make_unique<Runtime>(RuntimeConfig{root_, root_ / "data", 42, true});
    runtime().events().keepInMemory(true);
    NavigationWorld& navigation = runtime().service<NavigationWorld>();
    navigation.setCacheFolder({});  // build every time
    navigation.settings().buildThreads = buildThreads;
    std::string agents;
    for (int i = 0; i < 8; ++i)
      agents += R"(, {"name": "Agent)" + std::to_string(i) + R"(", "position": [)" + std::to_string(i * 3 - 12) +
                R"(, 0, 0], "components": [{"type": "NavigationAgent", "avoidOthers": true}, {"type": "Wanderer"}]})";
    loadScene(R"({"objects": [
      {"name": "Ground", "components": [{"type": "NavigationSurface", "shape": "Plane", "size": [64, 0, 64]}]},
      {"name": "WallA", "position": [5, 0, 5], "components": [{"type": "NavigationSurface", "size": [1, 3, 30], "obstacle": true}]},
      {"name": "WallB", "position": [-10, 0, -8], "components": [{"type": "NavigationSurface", "size": [20, 3, 1], "obstacle": true}]})" +
              agents + "]}");
    EXPECT_GT(navigation.mesh()->tileCount(), 4);
    frames(240);
    const glm::vec3 walked = runtime().findByName("Agent0")->transform().position();
    EXPECT_GT(glm::distance(walked, glm::vec3(-12.0f, 0.0f, 0.0f)), 2.0f) << "the agents walk";
    std::string log;
    for (const Json& event : runtime().events().recorded()) log += event.dump() + "\n";
    return dumpState(runtime()).dump() + "\n" + log;
  }
};

TEST_F(NavigationDeterminism, OneAndFourBuildThreadsWalkTheAgentsAlike) {
  const std::string once = wander(1);
  EXPECT_EQ(wander(1), once);
  EXPECT_EQ(wander(4), once);
}

}  // namespace
}  // namespace outrider::e2e
