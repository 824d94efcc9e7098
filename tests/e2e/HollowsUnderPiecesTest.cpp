// The arenas' and the mission pads' pieces stand solid on the floor: nowhere
// is there a gap under a ramp or a bank low enough to wedge a bike in and too high to stop its
// wheels, where the bike stands upright on its wheels (so it is never put
// back by itself) while the enemies gather round it.

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <glm/glm.hpp>

#include "platform/core/Runtime.h"
#include "platform/core/SceneObject.h"
#include "platform/navigation/NavigationSurface.h"
#include "platform/physics/PhysicsWorld.h"
#include "support/ScriptedPlayer.h"

namespace outrider::testing {
namespace {

// A wheel rolls under nothing lower than this; a bike and its rider pass under anything higher.
constexpr float kWheelGap = 0.35f;
constexpr float kBikeAndRider = 2.2f;

// The arena's own pieces, as against enemies, targets and the bike.
bool isScenery(const RayHit& hit) { return !hit.rigidBody && hit.object && hit.object->find<NavigationSurface>(); }

// How high above the floor at (x, z) the first piece of the arena overhead is,
// if any is within reach; what moves is looked through.
std::optional<float> clearanceAbove(const PhysicsWorld& physics, float x, float z, float floor) {
  glm::vec3 from(x, floor + 0.02f, z);
  while (auto hit = physics.raycast(from, {0.0f, 1.0f, 0.0f}, kBikeAndRider)) {
    if (isScenery(*hit)) return hit->point.y - floor;
    from = hit->point + glm::vec3(0.0f, 0.02f, 0.0f);
    if (from.y - floor >= kBikeAndRider) break;
  }
  return std::nullopt;
}

// The fixed ground under a point a little above it (the bike's own position).
float floorUnder(const PhysicsWorld& physics, const glm::vec3& at) {
  glm::vec3 from = at + glm::vec3(0.0f, 0.1f, 0.0f);
  while (auto hit = physics.raycast(from, {0.0f, -1.0f, 0.0f}, 10.0f)) {
    if (isScenery(*hit)) return hit->point.y;
    from = hit->point - glm::vec3(0.0f, 0.02f, 0.0f);
  }
  return at.y;
}

class HollowsUnderPieces : public ::testing::TestWithParam<const char*> {};

TEST_P(HollowsUnderPieces, LeaveNoGapUnderAnyPieceToWedgeABikeIn) {
  Runtime runtime(RuntimeConfig{std::filesystem::path(OUTRIDER_SOURCE_DIR) / "assets", {}, 1, true});
  runtime.loadScene(GetParam());
  runtime.frame(1.0f / 60.0f);
  const PhysicsWorld& physics = runtime.service<PhysicsWorld>();
  const float floor = floorUnder(physics, runtime.findByName("BikeStart")->transform().position());
  // The whole of an arena; round each ramp of a mission's pads, which stand at the start's height.
  std::vector<std::pair<glm::vec2, float>> areas = {{glm::vec2(0.0f), 56.0f}};
  for (const auto& object : runtime.allObjects())
    if (object->name().starts_with("Ramp")) {
      const glm::vec3 at = object->transform().position();
      areas.push_back({glm::vec2(at.x, at.z), 10.0f});
    }
  int traps = 0;
  for (const auto& [centre, reach] : areas)
    for (float x = centre.x - reach; x <= centre.x + reach; x += 0.5f)
      for (float z = centre.y - reach; z <= centre.y + reach; z += 0.5f) {
        const auto gap = clearanceAbove(physics, x, z, floor);
        if (gap && *gap > kWheelGap && ++traps <= 5)
          ADD_FAILURE() << "at (" << x << ", " << z << ") a gap of " << *gap << " m under a piece";
      }
  EXPECT_EQ(traps, 0);
}

INSTANTIATE_TEST_SUITE_P(Shipped, HollowsUnderPieces,
                         ::testing::Values("FightMap", "FightMap2", "TrainingArea", "Levelw1l1", "Levelw1l2",
                                           "Levelw1l3", "Levelw1l4", "Levelw2l1", "Levelw2l2", "Levelw2l3",
                                           "Levelw2l4"),
                         [](const auto& info) { return std::string(info.param); });

TEST(HollowsUnderPieces, FullThrottleFromTheStartOfTheSunBowlEndsUnderNoRamp) {
  Runtime runtime(RuntimeConfig{std::filesystem::path(OUTRIDER_SOURCE_DIR) / "assets", {}, 1, true});
  runtime.loadScene("FightMap");
  ScriptedPlayer player(runtime);
  ASSERT_TRUE(player.hold("AccelerateButton", true));
  ASSERT_TRUE(player.hold("NitroButton", true));
  const PhysicsWorld& physics = runtime.service<PhysicsWorld>();
  float underSomething = 0.0f;
  for (int frame = 0; frame < 60 * 12; ++frame) {
    player.wait(1.0f / 60.0f);
    const glm::vec3 at = player.bikePosition();
    const bool covered = clearanceAbove(physics, at.x, at.z, floorUnder(physics, at)).has_value();
    underSomething = covered ? underSomething + 1.0f / 60.0f : 0.0f;
    ASSERT_LT(underSomething, 3.0f) << "the bike has been wedged under a piece at (" << at.x << ", " << at.z << ")";
  }
}

}  // namespace
}  // namespace outrider::testing
