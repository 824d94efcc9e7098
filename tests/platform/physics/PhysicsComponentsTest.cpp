// The physics components in a running scene: bodies, colliders, queries and
// trigger callbacks through the PhysicsWorld service.

#include <gmock/gmock.h>

#include "PhysicsScene.h"
#include "platform/core/ComponentDefinition.h"
#include "platform/physics/SceneryColliders.h"
#include "platform/physics/ShapeColliders.h"
#include "platform/physics/WheelCollider.h"
#include "platform/core/SceneDataError.h"

namespace outrider::testing {

namespace {

// Like a pickup: switches its own collider off when something enters.
class SwitchOffOnEnter : public Component {
 public:
  // Changes the collider while enter calls are still being handed out, so the world must cope with
  // a volume that goes away halfway through a pair.
  void onVolumeEnter(Collider&) override { object().find<Collider>()->setEnabled(false); }
};

// Registered during static initialisation, before any test runs, so scene data can name the type.
const ComponentRegistration<VolumeProbe> volumeProbeRegistration("VolumeProbe", nullptr);
const ComponentRegistration<SwitchOffOnEnter> switchRegistration("SwitchOffOnEnter", nullptr);

}  // namespace

// One list for all probes, which keeps the order of calls across objects. It is static and
// outlives scenes and tests, so entries stay until they are taken out.
std::vector<std::string>& VolumeProbe::journal() {
  static std::vector<std::string> entries;
  return entries;
}
// The receiver comes first and the object it met second, so the two sides of one contact give
// different entries.
void VolumeProbe::onVolumeEnter(Collider& other) {
  journal().push_back(object().name() + " enter " + other.object().name());
}
void VolumeProbe::onVolumeStay(Collider& other) {
  journal().push_back(object().name() + " stay " + other.object().name());
}

namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

class PhysicsComponents : public PhysicsScene {};

TEST_F(PhysicsComponents, BodyFallsOntoTheGroundAndItsObjectFollows) {
  load(std::string("[") + kGround + R"(,
    {"name": "Crate", "position": [0, 3, 0], "children": [{"name": "Lid", "position": [0, 0.6, 0]}],
     "components": [{"type": "RigidBody", "mass": 5}, {"type": "BoxCollider"}]}])");
  steps(150);
  // The ground's top is at y = 0, so a unit box rests with its centre at 0.5. The lid has no body
  // and follows as a child, at 0.5 + 0.6 = 1.1.
  EXPECT_NEAR(object("Crate").transform().position().y, 0.5f, 0.02f);
  EXPECT_NEAR(object("Crate/Lid").transform().position().y, 1.1f, 0.02f);
  EXPECT_LT(glm::length(component<RigidBody>("Crate").velocity()), 0.01f);
}

TEST_F(PhysicsComponents, TimeScaleZeroStopsTheWorld) {
  load(
      R"([{"name": "Ball", "position": [0, 10, 0], "components": [{"type": "RigidBody"}, {"type": "SphereCollider"}]}])");
  steps(10);
  float y = object("Ball").transform().position().y;
  runtime().setTimeScale(0.0f);
  steps(30);
  // Compared exactly: with time stopped not even a rounding-sized move is allowed. The single step
  // afterwards shows that the fall goes on.
  EXPECT_EQ(object("Ball").transform().position().y, y);
  runtime().setTimeScale(1.0f);
  steps(1);
  EXPECT_LT(object("Ball").transform().position().y, y);
}

TEST_F(PhysicsComponents, FieldsTakeEffectAtTheNextStep) {
  load(
      R"([{"name": "Ball", "position": [0, 10, 0], "components": [{"type": "RigidBody"}, {"type": "SphereCollider"}]}])");
  auto& body = component<RigidBody>("Ball");
  body.setVelocity({5.0f, 0.0f, 0.0f});
  body.useGravity = false;
  // Undamped, 5 m/s would carry the ball 5 m in these 50 steps at 50 Hz. Drag this strong must
  // kill the speed within a millimetre, without overshooting or blowing up.
  body.drag = 25000.0f;  // what holds a stopped bike
  steps(50);
  EXPECT_NEAR(object("Ball").transform().position().x, 0.0f, 0.001f);
  EXPECT_NEAR(object("Ball").transform().position().y, 10.0f, 1e-4f);
  body.drag = 0.0f;
  body.useGravity = true;
  // Gravity is back and drag is gone, so only the frozen axis can keep the ball at 10 m.
  body.setConstraints(FreezePositionY);
  steps(20);
  EXPECT_NEAR(object("Ball").transform().position().y, 10.0f, 1e-4f);
}

TEST_F(PhysicsComponents, MovingTheObjectTeleportsADynamicBodyAndSweepsAKinematicOne) {
  load(std::string("[") + kGround + R"(,
    {"name": "Ball", "position": [0, 0.5, 0], "components": [{"type": "RigidBody"}, {"type": "SphereCollider"}]},
    {"name": "Pusher", "position": [-3, 0.5, 5], "components": [{"type": "RigidBody", "isKinematic": true},
      {"type": "BoxCollider", "size": [0.2, 1, 2]}]},
    {"name": "Target", "position": [0, 0.5, 5], "components": [{"type": "RigidBody"}, {"type": "SphereCollider"}]}])");
  steps(5);
  // Game code moves the transform, not the body; the next step must carry the body there and not
  // pull the object back.
  object("Ball").transform().setPosition({10.0f, 0.5f, 0.0f});
  steps(1);
  EXPECT_NEAR(component<RigidBody>("Ball").position().x, 10.0f, 1e-3f);
  // The pusher's front starts at x = -2.9 and the ball's near side at -0.5, so they meet after 2.4
  // m, or 24 moves. Moving a little before each step gives the body a motion to push with.
  for (int i = 0; i < 40; ++i) {
    object("Pusher").transform().translate({0.1f, 0.0f, 0.0f});
    steps(1);
  }
  // Forty moves of 0.1 m from -3 end at 1. The target began at 0 and must now be beyond that, so
  // it was pushed and not passed through.
  EXPECT_NEAR(object("Pusher").transform().position().x, 1.0f, 1e-4f) << "a kinematic body stays where it is put";
  EXPECT_GT(object("Target").transform().position().x, 1.0f);
}

TEST_F(PhysicsComponents, RayHitNamesColliderObjectAndBodyObject) {
  load(std::string("[") + kGround + R"(,
    {"name": "Enemy", "position": [0, 1, 5], "layer": 9, "components": [{"type": "RigidBody", "isKinematic": true}],
     "children": [{"name": "Torso", "layer": 9, "components": [{"type": "CapsuleCollider", "radius": 0.4}]}]},
    {"name": "Sensor", "position": [0, 1, 3], "components": [{"type": "SphereCollider", "isTrigger": true}]}])");
  steps(1);
  // The sensor at z = 3 is nearer, but triggers are skipped by default, so the ray goes on to the
  // torso.
  auto hit = physics().raycast({0.0f, 1.0f, 0.0f}, {0.0f, 0.0f, 1.0f}, 50.0f);
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit->object, &object("Enemy/Torso"));
  // The collider sits on the child and the body on its parent: object names the first, bodyObject
  // the second.
  EXPECT_EQ(hit->bodyObject, &object("Enemy"));
  EXPECT_EQ(hit->rigidBody, &component<RigidBody>("Enemy"));
  EXPECT_EQ(hit->collider, object("Enemy/Torso").find<CapsuleCollider>());
  // The capsule stands at z = 5 with radius 0.4, so its front is at 4.6. The ray starts at z = 0,
  // which makes the distance the same number.
  EXPECT_NEAR(hit->point.z, 4.6f, 1e-3f);
  EXPECT_NEAR(hit->distance, 4.6f, 1e-3f);
  EXPECT_NEAR(hit->normal.z, -1.0f, 1e-3f);

  // The last argument lets triggers count, and the nearer sensor now wins.
  auto sensed = physics().raycast({0.0f, 1.0f, 0.0f}, {0.0f, 0.0f, 1.0f}, 50.0f, kEveryLayer, true);
  ASSERT_TRUE(sensed);
  EXPECT_EQ(sensed->object, &object("Sensor"));
  EXPECT_EQ(sensed->bodyObject, &object("Sensor")) << "no rigid body: the collider's own object";
  EXPECT_EQ(sensed->rigidBody, nullptr);
  // Clearing bit 9 takes out the enemy's layer. The sensor is a trigger and the ray runs level
  // above the ground, so nothing is left to hit.
  EXPECT_FALSE(physics().raycast({0.0f, 1.0f, 0.0f}, {0.0f, 0.0f, 1.0f}, 50.0f, ~(1u << 9)));
}

TEST_F(PhysicsComponents, OverlapListsCollidersInTheOrderTheyWereMade) {
  load(R"([
    {"name": "C", "position": [1, 0, 0], "components": [{"type": "SphereCollider", "radius": 0.3}]},
    {"name": "A", "position": [-1, 0, 0], "components": [{"type": "BoxCollider"}, {"type": "SphereCollider"}]},
    {"name": "B", "position": [0, 0, 1], "components": [{"type": "SphereCollider", "isTrigger": true}]},
    {"name": "Off", "position": [0, 0, 0], "components": [{"type": "SphereCollider", "enabled": false}]},
    {"name": "Far", "position": [9, 0, 0], "components": [{"type": "SphereCollider"}]}])");
  steps(1);
  auto names = [](const std::vector<Collider*>& found) {
    std::vector<std::string> out;
    for (Collider* c : found) out.push_back(c->object().name() + ":" + c->typeName());
    return out;
  };
  // Scene order decides, not distance, and an object with two colliders is listed once for each. B
  // is a trigger, Off is disabled, and Far begins at x = 8.5, outside the 1.5 m sphere.
  EXPECT_THAT(names(physics().overlapSphere({0.0f, 0.0f, 0.0f}, 1.5f)),
              ElementsAre("C:SphereCollider", "A:BoxCollider", "A:SphereCollider"));
  EXPECT_THAT(names(physics().overlapSphere({0.0f, 0.0f, 0.0f}, 1.5f, kEveryLayer, true)),
              ElementsAre("C:SphereCollider", "A:BoxCollider", "A:SphereCollider", "B:SphereCollider"));
  // Compares the pointers themselves, so a repeated query must give the same colliders in the same
  // order.
  EXPECT_EQ(physics().overlapSphere({0.0f, 0.0f, 0.0f}, 1.5f), physics().overlapSphere({0.0f, 0.0f, 0.0f}, 1.5f));
}

// A trigger on a static pickup; the bike-like probe body is moved by hand.
class Triggers : public PhysicsScene {
 protected:
  // The pickup's box reaches 1 m from the origin and the bike's ball has radius 0.3, so along x
  // they overlap while the bike is within 1.3 m. It starts well outside at 10, without gravity, so
  // its height stays put.
  void SetUp() override {
    PhysicsScene::SetUp();
    load(R"([
      {"name": "Pickup", "components": [{"type": "BoxCollider", "isTrigger": true, "size": [2, 2, 2]},
        {"type": "VolumeProbe"}]},
      {"name": "Bike", "position": [10, 0, 0], "tag": "Motor", "components": [{"type": "RigidBody",
        "useGravity": false}, {"type": "SphereCollider", "radius": 0.3}, {"type": "VolumeProbe"}]}])");
  }
  // Places the body and runs exactly one step, so each call yields one round of trigger callbacks.
  void bikeAt(float x) {
    component<RigidBody>("Bike").setPosition({x, 0.0f, 0.0f});
    steps(1);
  }
};

TEST_F(Triggers, BothObjectsHearEnterThenStayAndAReentryIsNew) {
  bikeAt(0.5f);
  EXPECT_THAT(takeJournal(), ElementsAre("Pickup enter Bike", "Bike enter Pickup"));
  // Both positions are still inside the volume, so each step gives one stay per side and no second
  // enter.
  bikeAt(0.0f);
  bikeAt(-0.5f);
  EXPECT_THAT(takeJournal(),
              ElementsAre("Pickup stay Bike", "Bike stay Pickup", "Pickup stay Bike", "Bike stay Pickup"));
  bikeAt(5.0f);
  // Leaving writes nothing to the journal, but it must end the contact, or the return below would
  // be reported as a stay.
  EXPECT_THAT(takeJournal(), IsEmpty());
  bikeAt(0.0f);
  EXPECT_THAT(takeJournal(), ElementsAre("Pickup enter Bike", "Bike enter Pickup"));
}

TEST_F(Triggers, DisabledCollidersAndInactiveObjectsReportNothing) {
  bikeAt(0.0f);
  takeJournal();
  // Switched off while the bike is inside. The contact must be forgotten, because switching on
  // again with the bike in the same place has to count as a new enter. Hiding the bike below
  // follows the same rule.
  object("Pickup").find<BoxCollider>()->setEnabled(false);
  bikeAt(0.0f);
  EXPECT_THAT(takeJournal(), IsEmpty());
  object("Pickup").find<BoxCollider>()->setEnabled(true);
  bikeAt(0.0f);
  EXPECT_THAT(takeJournal(), ElementsAre("Pickup enter Bike", "Bike enter Pickup"));
  object("Bike").setShown(false);
  steps(2);
  EXPECT_THAT(takeJournal(), IsEmpty());
  object("Bike").setShown(true);
  steps(1);
  EXPECT_THAT(takeJournal(), ElementsAre("Pickup enter Bike", "Bike enter Pickup"));
}

TEST_F(Triggers, DisabledReceiversHearNothingAndASwitchedOffVolumeStopsReporting) {
  // Only the receiving component is off; the bike's collider still works, so the pickup hears the
  // contact.
  object("Bike").find<VolumeProbe>()->setEnabled(false);
  bikeAt(0.0f);
  EXPECT_THAT(takeJournal(), ElementsAre("Pickup enter Bike"));
  object("Bike").find<VolumeProbe>()->setEnabled(true);
  // Moves the bike out first, so that its return is an enter and not a stay.
  bikeAt(5.0f);
  // The pickup switches its collider off on entry: the bike's side is not told.
  object("Pickup").addComponent<SwitchOffOnEnter>();
  bikeAt(0.0f);
  // The pickup's side is called first and disables the volume, which must cancel the call still
  // due to the bike. The pickup's own probe has already written its entry.
  EXPECT_THAT(takeJournal(), ElementsAre("Pickup enter Bike"));
  bikeAt(0.0f);
  EXPECT_THAT(takeJournal(), IsEmpty());
}

TEST_F(PhysicsComponents, CapsuleLaidDownByItsFieldsAtRunTime) {
  load(std::string("[") + kGround + R"(,
    {"name": "Enemy", "position": [0, 1, 0], "components": [{"type": "RigidBody", "isKinematic": true},
      {"type": "CapsuleCollider", "radius": 0.4, "height": 2}]}])");
  steps(1);
  // A miss gives -1, which cannot be mistaken for the ground at 0.
  auto probe = [&](float z) {
    auto hit = physics().raycast({0.0f, 5.0f, z}, {0.0f, -1.0f, 0.0f}, 10.0f);
    return hit ? hit->point.y : -1.0f;
  };
  // Standing at y = 1 with height 2, the capsule tops out at 2. At z = -1.2 the ray passes its 0.4
  // m radius and reaches the ground.
  EXPECT_NEAR(probe(0.0f), 2.0f, 1e-3f);
  EXPECT_NEAR(probe(-1.2f), 0.0f, 1e-3f);
  auto& capsule = component<CapsuleCollider>("Enemy");
  capsule.axis = CapsuleAxis::Z;
  capsule.centre = {0.0f, 0.0f, -1.0f};
  steps(1);
  // Lying along z round z = -1, it now spans z from -2 to 0 with its top at 1 + 0.4 = 1.4. At z =
  // 0.5 the ray finds only ground, so the old upright shape is gone.
  EXPECT_NEAR(probe(-1.2f), 1.4f, 1e-3f);
  EXPECT_NEAR(probe(0.5f), 0.0f, 1e-3f);
}

TEST_F(PhysicsComponents, ScaleSizesTheColliders) {
  load(R"([{"name": "Big", "scale": [2, 3, 1], "components": [{"type": "BoxCollider"}]},
           {"name": "Round", "position": [10, 0, 0], "scale": [1, 4, 2], "components": [{"type": "SphereCollider"}]}])");
  steps(1);
  auto top = [&](float x) {
    auto hit = physics().raycast({x, 10.0f, 0.0f}, {0.0f, -1.0f, 0.0f}, 20.0f);
    return hit ? hit->point.y : -1.0f;
  };
  // Scaled by 2, the box reaches x = 1; unscaled it would end at 0.5 and the ray would miss. Its
  // top is 0.5 * 3 = 1.5.
  EXPECT_NEAR(top(0.9f), 1.5f, 1e-3f);
  EXPECT_NEAR(top(10.0f), 2.0f, 1e-3f);  // radius 0.5 times the largest axis scale
}

TEST_F(PhysicsComponents, ExplosionFlingsBodiesAwayWithFallOff) {
  load(R"([
    {"name": "Near", "position": [1, 0, 0], "components": [{"type": "RigidBody", "useGravity": false},
      {"type": "SphereCollider", "radius": 0.2}]},
    {"name": "Far", "position": [0, 0, -3], "components": [{"type": "RigidBody", "useGravity": false},
      {"type": "SphereCollider", "radius": 0.2}]}])");
  for (const char* name : {"Near", "Far"})
    component<RigidBody>(name).addExplosionForce(100.0f, {0.0f, 0.0f, 0.0f}, 4.0f, 0.0f, ForceMode::Impulse);
  steps(1);
  glm::vec3 near = component<RigidBody>("Near").velocity(), far = component<RigidBody>("Far").velocity();
  // The push fades linearly with distance from the centre: 1 - 1/4 = 0.75 at 1 m and 1 - 3/4 =
  // 0.25 at 3 m. The impulse equals the speed gained because the default mass is 1.
  EXPECT_NEAR(near.x, 100.0f * 0.75f, 0.01f);
  EXPECT_NEAR(far.z, -100.0f * 0.25f, 0.01f);
}

TEST_F(PhysicsComponents, StaticMeshAndTerrainCollidersCarryBodies) {
  load(R"([
    {"name": "Ramp", "components": [{"type": "MeshCollider", "shape": "plane", "size": [10, 1, 10]}]},
    {"name": "Hills", "position": [50, 0, 0], "components": [{"type": "TerrainCollider", "columns": 3, "rows": 2,
      "cellSize": [5, 5], "heights": [0, 1, 2, 0, 1, 2]}]},
    {"name": "Crate", "position": [0, 2, 0], "components": [{"type": "RigidBody"}, {"type": "BoxCollider"}]}])");
  steps(100);
  EXPECT_NEAR(object("Crate").transform().position().y, 0.5f, 0.02f);
  // World x = 57.5 is 7.5 on the terrain, halfway between the columns at 5 (height 1) and 10
  // (height 2), hence 1.5. Both rows are alike, so z does not affect the height.
  auto hill = physics().raycast({57.5f, 10.0f, 2.0f}, {0.0f, -1.0f, 0.0f}, 20.0f);
  ASSERT_TRUE(hill);
  EXPECT_NEAR(hill->point.y, 1.5f, 1e-3f);
  float height = 0.0f;
  // Takes the terrain's own coordinates, 7.5 where the ray needed 57.5. Three columns 5 m apart
  // end at 10, so 11 is off the grid and is refused.
  ASSERT_TRUE(component<TerrainCollider>("Hills").localHeight(7.5f, 2.0f, height));
  EXPECT_NEAR(height, 1.5f, 1e-5f);
  EXPECT_FALSE(component<TerrainCollider>("Hills").localHeight(11.0f, 2.0f, height));
}

TEST_F(PhysicsComponents, SettingsListLayersThatIgnoreEachOther) {
  // Written before the scene is loaded, so the gravity and the layer pair are in force from the
  // first step.
  writeSettings(R"({"physics": {"gravity": [0, -20, 0], "ignoredLayerPairs": [[3, 5]]}})");
  load(R"([{"name": "Floor", "layer": 3, "position": [0, -0.5, 0], "components": [{"type": "BoxCollider",
             "size": [20, 1, 20]}]},
           {"name": "Ghost", "layer": 5, "position": [0, 1, 0], "components": [{"type": "RigidBody"},
             {"type": "SphereCollider"}]},
           {"name": "Solid", "position": [3, 1, 0], "components": [{"type": "RigidBody"}, {"type": "SphereCollider"}]}])");
  EXPECT_FLOAT_EQ(physics().gravity().y, -20.0f);
  steps(50);
  // Ghost, on layer 5, drops through the layer 3 floor. Solid, on the default layer, rests on its
  // top at y = 0, which shows that the floor itself works.
  EXPECT_LT(object("Ghost").transform().position().y, -1.0f);
  EXPECT_NEAR(object("Solid").transform().position().y, 0.5f, 0.02f);
}

TEST_F(PhysicsComponents, SceneDataSetsEveryKindOfField) {
  load(R"([{"name": "Kart", "components": [
      {"type": "RigidBody", "mass": 300, "drag": 0.5, "isKinematic": true, "freeze": {"rotationZ": true, "positionY": true},
       "automaticCentreOfMass": false, "centreOfMass": [0, -0.6, 0]},
      {"type": "CapsuleCollider", "axis": "z", "centre": [0, 0, -1], "isTrigger": true},
      {"type": "MeshCollider", "shape": "ring", "innerRatio": 0.5},
      {"type": "WheelCollider", "radius": 0.3, "suspensionSpring": {"spring": 30000, "targetPosition": 0.25},
       "forwardFriction": {"extremumSlip": 0.3, "stiffness": 2}}]}])");
  auto& body = component<RigidBody>("Kart");
  EXPECT_EQ(body.mass, 300.0f);
  EXPECT_TRUE(body.isKinematic);
  // An exact match, so the two flags must combine and no other axis may be frozen.
  EXPECT_EQ(body.constraints(), FreezeRotationZ | FreezePositionY);
  EXPECT_EQ(body.centreOfMass, glm::vec3(0.0f, -0.6f, 0.0f));
  auto& capsule = component<CapsuleCollider>("Kart");
  EXPECT_EQ(capsule.axis, CapsuleAxis::Z);
  EXPECT_TRUE(capsule.isTrigger);
  EXPECT_EQ(component<MeshCollider>("Kart").shape, MeshColliderShape::Ring);
  auto& wheel = component<WheelCollider>("Kart");
  EXPECT_EQ(wheel.suspensionSpring.spring, 30000.0f);
  // The scene does not give the damper, nor the asymptote value below: a nested object with some
  // fields set keeps the defaults of the others.
  EXPECT_EQ(wheel.suspensionSpring.damper, 4500.0f);
  EXPECT_EQ(wheel.suspensionSpring.targetPosition, 0.25f);
  EXPECT_EQ(wheel.forwardFriction.extremumSlip, 0.3f);
  EXPECT_EQ(wheel.forwardFriction.asymptoteValue, 0.5f);
  EXPECT_EQ(wheel.forwardFriction.stiffness, 2.0f);
  steps(1);
  // The object stands at the origin, so the local offset is also the world position.
  EXPECT_NEAR(body.worldCentreOfMass().y, -0.6f, 1e-5f);
}

TEST_F(PhysicsComponents, BadColliderDataIsRefusedWithItsField) {
  try {
    load(R"([{"name": "Pole", "components": [{"type": "CapsuleCollider", "axis": "w"}]}])");
    // Reached only if load accepts the bad axis; the failure is then reported here and not
    // mistaken for a refusal.
    FAIL() << "loaded";
  } catch (const SceneDataError& error) {
    EXPECT_THAT(error.what(), ::testing::HasSubstr("axis"));
  }
}

TEST_F(PhysicsComponents, AnotherSceneLeavesNothingOfTheLastBehind) {
  load(std::string("[") + kGround + R"(,
    {"name": "Crate", "position": [0, 1, 0], "components": [{"type": "RigidBody"}, {"type": "BoxCollider"}]},
    {"name": "Keeper", "keepAcrossLoads": true, "position": [5, 0, 0], "components": [{"type": "SphereCollider"}]}])");
  steps(5);
  std::ofstream(root_ / "scenes" / "Next.json") << R"({"objects": []})";
  runtime().loadScene("Next");
  steps(5);
  // A 50 m sphere would also catch the old ground and crate if either were still in the world.
  auto left = physics().overlapSphere({0.0f, 0.0f, 0.0f}, 50.0f);
  ASSERT_EQ(left.size(), 1u);
  EXPECT_EQ(left[0]->object().name(), "Keeper");
  // The keeper has a collider but no rigid body, so no bodies may remain.
  EXPECT_EQ(physics().world().bodyCount(), 0u);
}

TEST_F(PhysicsComponents, ASceneRunsTheSameTwice) {
  // Loads the same scene afresh on each call. The three shapes start almost above one another and
  // tumble together, so the outcome depends on how contacts are handled, and anything carried over
  // from the first run would show.
  auto run = [&] {
    load(std::string("[") + kGround + R"(,
      {"name": "A", "position": [0, 2, 0], "rotation": [10, 20, 30], "components": [{"type": "RigidBody"},
        {"type": "BoxCollider", "size": [1, 0.5, 2]}]},
      {"name": "B", "position": [0.3, 3.5, 0.2], "components": [{"type": "RigidBody"}, {"type": "CapsuleCollider"}]},
      {"name": "C", "position": [-0.2, 5, 0.1], "components": [{"type": "RigidBody"}, {"type": "SphereCollider"}]}])");
    component<RigidBody>("B").addExplosionForce(50.0f, {0.0f, 0.0f, 0.0f}, 10.0f, 1.0f, ForceMode::Impulse);
    steps(120);
    std::vector<float> state;
    for (const char* name : {"A", "B", "C"}) {
      glm::vec3 p = object(name).transform().position();
      glm::quat q = object(name).transform().rotation();
      // Seven numbers per body, position and rotation, gathered in a fixed order.
      state.insert(state.end(), {p.x, p.y, p.z, q.w, q.x, q.y, q.z});
    }
    return state;
  };
  std::vector<float> first = run();
  // No tolerance: even a difference in the last bit of a float after 120 steps counts as a
  // failure.
  EXPECT_EQ(first, run());
}

}  // namespace
}  // namespace outrider::testing
