// Hazards and animated scenery from the game's own templates: the energy they
// take and when, the push along the platform's forward axis and its scrolling
// belt, the turret's pace and the ship's pauses.

#include "EnemyFixture.h"
#include "enemies/DamageZone.h"
#include "enemies/LightningStream.h"
#include "enemies/PlatformWithAddForce.h"
#include "enemies/SpaceshipAnimation.h"
#include "enemies/TurretAnimation.h"
#include "platform/physics/RigidBody.h"
#include "platform/render/MeshView.h"

namespace outrider::testing {
namespace {

struct DrainCase {
  const char* name;
  const char* templateName;
  float damage;
};
void PrintTo(const DrainCase& c, std::ostream* out) { *out << c.name; }

class EnergyDrainTest : public EnemyFixture, public ::testing::WithParamInterface<DrainCase> {};

TEST_P(EnergyDrainTest, TakesItsDamageAtOnceThenOnlyAfterTheInvincibility) {
  const DrainCase& c = GetParam();
  loadArena(R"({"template": ")" + std::string(c.templateName) + R"(", "name": "Hazard", "position": [0, 0, 0]})",
            {0, 0, -20});
  frames(2);
  ASSERT_FLOAT_EQ(energy().energyAmount, 100.0f);

  putBike({0, 0.6f, 0});
  frames(3);
  EXPECT_FLOAT_EQ(energy().energyAmount, 100.0f - c.damage) << "the first stay step ticks";
  // Ticks at 0.5 s and 1 s fall within the 1.5 s of invincibility.
  seconds(1.2f);
  EXPECT_FLOAT_EQ(energy().energyAmount, 100.0f - c.damage);
  seconds(0.9f);
  EXPECT_FLOAT_EQ(energy().energyAmount, 100.0f - 2 * c.damage) << "the next tick after the invincibility";

  // Out and back in: the counter starts over, so the entry ticks at once.
  putBike({0, 0.6f, -20});
  seconds(1.6f);
  const float before = energy().energyAmount;
  putBike({0, 0.6f, 0});
  frames(3);
  EXPECT_FLOAT_EQ(energy().energyAmount, std::max(0.0f, before - c.damage));
}

INSTANTIATE_TEST_SUITE_P(Hazards, EnergyDrainTest,
                         ::testing::Values(DrainCase{"LightningStream", "LightningStream", 50.0f},
                                           DrainCase{"DamageZone", "DamageZone", 25.0f}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(EnemyFixture, LightningCracklesAndFlickers) {
  loadArena(R"({"template": "LightningStream", "name": "Hazard", "position": [0, 0, 0]})");
  frames(1);
  EXPECT_TRUE(component<AudioSource>("Hazard").isPlaying());
  EXPECT_TRUE(component<AudioSource>("Hazard").loop);
  int changes = 0;
  bool shown = runtime().findByPath("Hazard/Bolts/BoltA")->isShown();
  for (int i = 0; i < 60; ++i) {
    frames(1);
    const bool now = runtime().findByPath("Hazard/Bolts/BoltA")->isShown();
    changes += now != shown;
    shown = now;
  }
  EXPECT_GE(changes, 4) << "the bolt flashes on and off";
}

class PushPlatformTest : public EnemyFixture {
 protected:
  // A floating stand-in bike (no gravity, no floor contact) in the platform's
  // volume, so only the push moves it; the platform is turned to face +x.
  void loadPlatform() {
    loadScene(R"({"objects": [
      {"name": "GameController", "tag": "GameController", "components": [{"type": "EnergyManager"}]},
      {"template": "PushPlatform", "name": "Platform", "position": [0, 0, 0], "rotation": [0, 90, 0]},
      {"name": "Bike", "tag": "Player", "position": [0, 1, 0], "components": [
        {"type": "RigidBody", "mass": 300, "useGravity": false, "drag": 0}],
       "children": [{"name": "Body", "tag": "Motor", "components": [{"type": "BoxCollider", "size": [0.8, 0.6, 2]}]}]}
    ]})");
  }
  PlatformWithAddForce& platform() { return component<PlatformWithAddForce>("Platform/Volume"); }
};

TEST_F(PushPlatformTest, PushesARestingBikeAlongItsForwardAxis) {
  loadPlatform();
  seconds(0.5f);
  const glm::vec3 at = bike().transform().position();
  const glm::vec3 velocity = bike().find<RigidBody>()->velocity();
  EXPECT_GT(at.x, 0.05f) << "along the platform's forward axis (+x here)";
  EXPECT_NEAR(at.z, 0.0f, 1e-3f);
  // One Motor collider: F/m per second (less the steps before the first frame found the bike).
  const float expected = 0.5f * platform().forceToAdd / 300.0f;
  EXPECT_NEAR(velocity.x, expected, 0.1f * expected);
}

TEST_F(PushPlatformTest, ItsBeltScrollsHalfATilePerSecondAndWrapsAtTwo) {
  loadPlatform();
  frames(60);
  const Material& belt = component<MeshView>("Platform/Surface").material();
  EXPECT_NEAR(platform().offset.x, 0.5f, 0.02f);
  EXPECT_EQ(belt.textureOffset, platform().offset) << "the surface shows the offset";
  frames(186);  // 4.1 s in all: once round and a little
  EXPECT_NEAR(platform().offset.x, 0.05f, 0.02f);
  frames(24);
  EXPECT_NEAR(platform().offset.x, 0.25f, 0.02f);
  EXPECT_FLOAT_EQ(platform().offset.y, 0.0f);
}

TEST_F(EnemyFixture, TurretPlaysAtItsSpeedAndTheShipPausesWhenItsFlightAsks) {
  loadArena(R"({"template": "SceneryTurret", "name": "Turret", "position": [10, 0, 10]},
               {"template": "SceneryShip", "name": "Ship", "position": [0, 30, 0]})");
  frames(1);
  EXPECT_FLOAT_EQ(component<AnimationStateMachine>("Turret/Head").playbackSpeed, 0.6f);

  auto& ship = component<AnimationStateMachine>("Ship");
  SceneObject& flight = *runtime().findByPath("Ship/Flight");
  ASSERT_TRUE(until([&] { return ship.playbackSpeed == 0.0f; }, 10.0f)) << "the flight asks for a pause";
  // The frame that passed the clip's event still finishes its step.
  frames(1);
  const glm::vec3 held = flight.transform().position();
  int frozenFrames = 0;
  while (ship.playbackSpeed == 0.0f && frozenFrames < 9 * 60) {
    frames(1);
    ++frozenFrames;
    if (ship.playbackSpeed != 0.0f) break;  // resumed in this frame
    ASSERT_EQ(flight.transform().position(), held) << "the ship hangs still";
  }
  EXPECT_GE(frozenFrames, 2 * 60 - 1);
  EXPECT_LE(frozenFrames, 8 * 60 + 1);
  frames(2);
  EXPECT_NE(flight.transform().position(), held) << "then flies on";

  // Asked twice while frozen: the first resume to come wins.
  auto& pauses = component<SpaceshipAnimation>("Ship");
  pauses.minAnimResumeTime = pauses.maxAnimResumeTime = 1.0f;
  pauses.DelayAnimation();
  pauses.minAnimResumeTime = pauses.maxAnimResumeTime = 3.0f;
  pauses.DelayAnimation();
  seconds(1.1f);
  EXPECT_FLOAT_EQ(ship.playbackSpeed, 1.0f);
}

}  // namespace
}  // namespace outrider::testing
