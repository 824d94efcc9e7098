// Forty seeded full-throttle rides of both point runs, ridden the way a hard
// player does: off the road at odd headings, nitro and steering thrown in at
// random. The bike must never end up under the ground and never hang without
// its wheels on anything for more than three seconds (a crash is put back
// within 2.5 s, so it counts as contact while it lasts).

#include <cmath>
#include <filesystem>
#include <random>
#include <string>

#include <gtest/gtest.h>

#include "motorbike/BikeControl.h"
#include "platform/core/Runtime.h"
#include "platform/math/Math.h"
#include "platform/physics/RigidBody.h"
#include "platform/physics/SceneryColliders.h"
#include "platform/physics/WheelCollider.h"
#include "support/TempFolder.h"

namespace outrider::testing {
namespace {

struct HardRide {
  std::string scene;
  unsigned seed;
};
void PrintTo(const HardRide& r, std::ostream* out) { *out << r.scene << " seed " << r.seed; }
std::string rideName(const ::testing::TestParamInfo<HardRide>& info) {
  return info.param.scene + "Seed" + std::to_string(info.param.seed);
}

std::vector<HardRide> rides() {
  std::vector<HardRide> all;
  for (unsigned seed = 1; seed <= 20; ++seed) all.push_back({"MainGame", seed});
  for (unsigned seed = 1; seed <= 20; ++seed) all.push_back({"Islands", seed});
  return all;
}

// How far the bike's lowest point is under the solid height field at its place (0 when above or off it).
float depthUnderHeightField(Runtime& runtime, const glm::vec3& lowest) {
  float depth = 0.0f;
  for (Component* c : runtime.components()) {
    auto* field = dynamic_cast<TerrainCollider*>(c);
    if (!field || !field->isLive()) continue;
    const glm::vec3 origin = field->transform().position();
    float height = 0.0f;
    if (!field->localHeight(lowest.x - origin.x, lowest.z - origin.z, height)) continue;
    depth = std::max(depth, origin.y + height - lowest.y);
  }
  return depth;
}

class PointRunHardRide : public ::testing::TestWithParam<HardRide> {};

TEST_P(PointRunHardRide, NeverUnderTheGroundNeverHangingWithoutContact) {
  const HardRide& ride = GetParam();
  const TempFolder folder("outrider-hardride-");
  const std::filesystem::path data = folder.path() / "data";
  Runtime runtime(RuntimeConfig{std::filesystem::path(OUTRIDER_SOURCE_DIR) / "assets", data, ride.seed, true});
  runtime.loadScene(ride.scene);
  BikeControl& bike = *runtime.findByName("Motorbike")->find<BikeControl>();
  RigidBody& body = *bike.object().find<RigidBody>();
  std::mt19937 random(ride.seed);
  auto between = [&](float a, float b) { return std::uniform_real_distribution<float>(a, b)(random); };

  body.setRotation(euler(0.0f, between(-70.0f, 70.0f), 0.0f));
  bike.BikeAccelForward(1);
  float noContact = 0.0f, worstNoContact = 0.0f, worstDepth = 0.0f, crashed = 0.0f, worstCrash = 0.0f;
  glm::vec3 worstAt(0.0f);
  float nextChange = between(0.5f, 2.0f);
  const int frames = 18 * 60;
  for (int frame = 0; frame < frames && !bike.isReset; ++frame) {
    const float t = frame / 60.0f;
    if (t >= nextChange) {
      bike.BikeSteer(std::round(between(-1.4f, 1.4f)));
      bike.BikeShift(between(0.0f, 1.0f) < 0.4f);
      nextChange = t + between(0.3f, 2.5f);
    }
    runtime.frame(1.0f / 60.0f);
    const bool contact = bike.wheels[0].collider->groundHit() || bike.wheels[1].collider->groundHit();
    noContact = contact || bike.crash ? 0.0f : noContact + 1.0f / 60.0f;
    worstNoContact = std::max(worstNoContact, noContact);
    crashed = bike.crash ? crashed + 1.0f / 60.0f : 0.0f;
    worstCrash = std::max(worstCrash, crashed);
    const glm::vec3 at = body.position();
    // The lowest corner of the bike's body box (0.42 x 0.55 x 1.5 about (0, 0.05, 0)), however it lies.
    glm::vec3 lowest(0.0f, 1e9f, 0.0f);
    for (int corner = 0; corner < 8; ++corner) {
      const glm::vec3 local((corner & 1 ? 0.21f : -0.21f), 0.05f + (corner & 2 ? 0.275f : -0.275f),
                            (corner & 4 ? 0.75f : -0.75f));
      const glm::vec3 world = at + body.rotation() * local;
      if (world.y < lowest.y) lowest = world;
    }
    const float depth = depthUnderHeightField(runtime, lowest);
    if (depth > worstDepth) {
      worstDepth = depth;
      worstAt = at;
    }
  }
  EXPECT_LE(worstDepth, 0.1f) << "under the ground at " << worstAt.x << ", " << worstAt.y << ", " << worstAt.z;
  EXPECT_LE(worstNoContact, 3.0f);
  EXPECT_LE(worstCrash, 2.6f);
}

INSTANTIATE_TEST_SUITE_P(FlatOut, PointRunHardRide, ::testing::ValuesIn(rides()), rideName);

}  // namespace
}  // namespace outrider::testing
