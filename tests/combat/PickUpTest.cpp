/*
 * Sends a flyer through a trigger volume and checks who may collect what lies there, what the
 * level manager is told and how the pick-up disappears. Each test builds its level from course(),
 * crosses with ride() and, where a second try is needed, returns with rideBack(). Conditions such
 * as the energy left or the collider's tag are changed between the crossings, while the flyer
 * rests outside the volume. Results are read from the pick-up's own component, its child objects
 * and the manager's counters.
 */
#include <gtest/gtest.h>

#include "EnergyFixture.h"
#include "combat/EnergyPickUp.h"
#include "combat/PickUpObject.h"
#include "combat/PowerUp.h"
#include "platform/physics/RigidBody.h"
#include "platform/physics/ShapeColliders.h"
#include "platform/render/ParticleEmitter.h"

namespace outrider::testing {
namespace {

// A pick-up of the given kind 5 m ahead of a flyer whose collider is tagged
// `tag`; the flyer crosses it at 10 m/s.
std::string course(const std::string& pickupType, const std::string& tag) {
  // The trigger is 1 m deep and centred at z = 5, so it spans 4.5 to 5.5. The flyer starts short
  // of it and an 8 m ride ends beyond it, which gives one crossing in each direction.
  return R"({"name": "Cell", "position": [0, 0, 5], "components": [
      {"type": ")" + pickupType + R"(", "collectParticles": "Cell/Puff", "objectRenderer": "Cell/Model",
       "objectCollider": "Cell"},
      {"type": "BoxCollider", "isTrigger": true, "size": [2, 2, 1]}],
    "children": [{"name": "Model"},
                 {"name": "Puff", "components": [{"type": "ParticleEmitter", "playOnCreate": false}]}]},
    {"name": "Flyer", "components": [{"type": "RigidBody", "useGravity": false}],
     "children": [{"name": "Body", "tag": ")" + tag + R"(", "components": [{"type": "BoxCollider"}]}]})";
}

class PickUpTest : public EnergyFixture {
 protected:
  // Across the pick-up and stop beyond it (z = 8), or back to the start.
  void ride() { fly(10.0f); }
  void rideBack() { fly(-10.0f); }
  void fly(float speed) {
    RigidBody& flyer = *runtime().findByName("Flyer")->find<RigidBody>();
    flyer.setVelocity({0, 0, speed});
    seconds(0.8f);
    // Stopping here keeps the flyer in place during the later waits, so that rideBack starts from
    // where ride ended.
    flyer.setVelocity(glm::vec3(0.0f));
  }
  // Found among every object: a collected pick-up is hidden.
  SceneObject& pickUp() {
    for (const auto& object : runtime().allObjects())
      if (object->name() == "Cell") return *object;
    throw std::runtime_error("no pick-up");
  }
  bool modelShown() { return pickUp().findChild("Model")->isShown(); }
};

// PowerUp has no model or puff of its own: strip them from the course.
std::string powerUpCourse() {
  std::string c = course("PowerUp", "Motor");
  // This text must match the one in course() character for character, line break and indentation
  // included. If it does not, find returns npos and erase throws std::out_of_range.
  const std::string fields = R"(, "collectParticles": "Cell/Puff", "objectRenderer": "Cell/Model",
       "objectCollider": "Cell")";
  c.erase(c.find(fields), fields.size());
  return c;
}

TEST_F(PickUpTest, AtFullEnergyThePickUpStaysAndIsTakenOnceEnergyIsMissing) {
  loadLevel(course("EnergyPickUp", "Motor"));
  ride();
  EXPECT_TRUE(modelShown());
  EXPECT_FALSE(component<EnergyPickUp>("Cell").collected);
  EXPECT_EQ(manager().energyCollected, 0);

  energy().LoseEnergy(1);  // 99 of 100
  rideBack();
  EXPECT_TRUE(component<EnergyPickUp>("Cell").collected);
  EXPECT_FALSE(modelShown());
  EXPECT_FALSE(component<BoxCollider>("Cell").enabled());
  EXPECT_TRUE(component<ParticleEmitter>("Cell/Puff").isPlaying());
  EXPECT_EQ(manager().energyCollected, 25);
  // 25 on top of 99 would make 124, so the amount is held at 100, while the manager has still
  // counted the full 25.
  EXPECT_FLOAT_EQ(energy().energyAmount, 100.0f);
  EXPECT_TRUE(component<AudioSource>("Manager/PickUp").isPlaying());
  seconds(2.1f);
  EXPECT_FALSE(pickUp().isShown());
}

TEST_F(PickUpTest, OnlyTheBikesCollidersCollectAndNothingIsTakenOutOfEnergy) {
  loadLevel(course("EnergyPickUp", "Crate"));
  // With energy missing, a full store cannot be the reason for the refusal; only the tag is left.
  // The second half reverses this: the tag is right, but 60 taken from the remaining 50 leaves
  // nothing.
  energy().LoseEnergy(50);
  ride();
  EXPECT_FALSE(component<EnergyPickUp>("Cell").collected);
  runtime().findByPath("Flyer/Body")->setTag("Motor");
  seconds(1.6f);
  energy().LoseEnergy(60);  // out of energy
  rideBack();
  EXPECT_FALSE(component<EnergyPickUp>("Cell").collected);
  EXPECT_TRUE(modelShown());
}

TEST_F(PickUpTest, APowerUpTellsTheManagerOnceAndIsGoneAtOnce) {
  loadLevel(powerUpCourse());
  ride();
  EXPECT_EQ(manager().powerUps, 1);
  EXPECT_FALSE(pickUp().isShown());
  EXPECT_TRUE(component<PowerUp>("Cell").collected);
}

TEST_F(PickUpTest, APlainCollectableGoesWithAPuffAndReportsNothing) {
  loadLevel(course("PickUpObject", "Motor"));
  ride();
  EXPECT_FALSE(modelShown());
  EXPECT_FALSE(component<PickUpObject>("Cell").enabled());
  EXPECT_TRUE(component<ParticleEmitter>("Cell/Puff").isPlaying());
  EXPECT_EQ(manager().energyCollected + manager().powerUps, 0);
  seconds(2.1f);
  EXPECT_FALSE(pickUp().isShown());
}

}  // namespace
}  // namespace outrider::testing
