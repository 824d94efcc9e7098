// WheelCollider components on a body, and the procedural collider meshes.

#include <gtest/gtest.h>

#include "PhysicsScene.h"
#include "platform/physics/SceneryColliders.h"
#include "platform/physics/ShapeColliders.h"
#include "platform/physics/WheelCollider.h"

namespace outrider::testing {
namespace {

// Runs a two-wheeled body on flat ground and checks the wheels' contact, drive, switching and
// mounting, then checks the generated collider meshes separately. SetUp loads the ground and the
// body, then hangs a wheel on a child object at each end, the front one first in the list. The
// tests let the suspension settle before they disturb it or read from it, except where the heading
// is turned first.
class WheelColliders : public PhysicsScene {
 protected:
  void SetUp() override {
    PhysicsScene::SetUp();
    // The wheels are added in code, as the bike does it.
    load(std::string("[") + kGround + R"(,
      {"name": "Bike", "position": [0, 0.45, 0], "components": [{"type": "RigidBody", "mass": 200,
        "freeze": {"rotationZ": true}}, {"type": "BoxCollider", "centre": [0, 0.3, 0], "size": [0.4, 0.4, 2]}]}])");
    for (float z : {0.8f, -0.8f}) {
      SceneObject& holder = runtime().createObject(z > 0 ? "Front" : "Back", &object("Bike"));
      // The mounts lie at equal distances from the body's origin, so each wheel carries half the
      // weight.
      holder.transform().setLocalPosition({0.0f, 0.0f, z});
      WheelCollider& wheel = holder.addComponent<WheelCollider>();
      wheel.radius = 0.3f;
      wheel.suspensionDistance = 0.2f;
      wheel.suspensionSpring.damper = 4000.0f;
      wheel.mass = 20.0f;
      wheels.push_back(&wheel);
    }
  }
  std::vector<WheelCollider*> wheels;
};

TEST_F(WheelColliders, SettleOnTheGroundAndNameWhatTheyTouch) {
  steps(150);
  for (WheelCollider* wheel : wheels) {
    ASSERT_TRUE(wheel->isGrounded());
    auto hit = wheel->groundHit();
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->collider, object("Ground").find<BoxCollider>());
    EXPECT_NEAR(hit->point.y, 0.0f, 1e-3f);
    // Half of 200 kg * 9.81 is 981 N per wheel; the wheels' own 20 kg do not count towards it.
    EXPECT_NEAR(hit->force, 981.0f, 5.0f);
  }
  EXPECT_NEAR(object("Bike").transform().position().y, 0.372f, 0.005f);
  // On the ground the wheel's centre is one radius up. The mount is at the body's height of 0.372,
  // so the suspension hangs 0.072 m out of its 0.2 m.
  EXPECT_NEAR(wheels[0]->wheelCentre().y, 0.3f, 0.005f);
}

TEST_F(WheelColliders, MotorTorqueDrivesTheBodyAlongItsHeading) {
  object("Bike").transform().setRotation(glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 1, 0)));
  steps(50);
  // Only the back wheel is driven: 60 N m at a radius of 0.3 m pushes with 200 N, at most 1 m/s²
  // for 200 kg.
  wheels[1]->motorTorque = 60.0f;
  steps(100);
  glm::vec3 velocity = component<RigidBody>("Bike").velocity();
  EXPECT_GT(velocity.x, 1.5f);  // heading +x after the quarter turn
  EXPECT_NEAR(velocity.z, 0.0f, 0.05f);
  // Turns per minute become metres per second at the rim. The front wheel is read because it has
  // no motor and simply rolls along with the body.
  float surface = wheels[0]->rpm() * 2.0f * 3.14159265f / 60.0f * 0.3f;
  EXPECT_NEAR(surface, velocity.x, 0.03f * velocity.x);
}

TEST_F(WheelColliders, ASwitchedOffWheelLeavesTheGround) {
  steps(50);
  wheels[0]->setEnabled(false);
  steps(1);
  EXPECT_FALSE(wheels[0]->isGrounded());
  EXPECT_FALSE(wheels[0]->groundHit());
  EXPECT_TRUE(wheels[1]->isGrounded());
  steps(30);
  // Without the front wheel the nose goes down onto the body's own box.
  EXPECT_LT((object("Bike").transform().forward()).y, -0.05f);
}

TEST_F(WheelColliders, MountsFollowTheirHoldersAndCentresOnAMovingBody) {
  steps(50);
  object("Bike/Front").transform().setLocalPosition({0.0f, 0.0f, 1.2f});
  // The wheel's centre is an offset from its holder, so -0.8 - 0.1 gives -0.9 on the body.
  wheels[1]->centre = {0.0f, 0.0f, -0.1f};
  component<RigidBody>("Bike").setVelocity({0.0f, 0.0f, 2.0f});
  steps(5);
  const Transform& bike = object("Bike").transform();
  // The body is moving, so the wheel centres are brought into its local space before they are
  // compared with the mounts.
  EXPECT_NEAR(bike.pointToLocal(wheels[0]->wheelCentre()).z, 1.2f, 1e-3f);
  EXPECT_NEAR(bike.pointToLocal(wheels[1]->wheelCentre()).z, -0.9f, 1e-3f);
}

TEST(ProceduralTriangles, EveryShapeIsClosedOrFlatAndFacesOutwards) {
  for (MeshColliderShape shape : {MeshColliderShape::Box, MeshColliderShape::Cylinder, MeshColliderShape::Cone,
                                  MeshColliderShape::Sphere, MeshColliderShape::Plane, MeshColliderShape::Ring}) {
    TriangleMesh mesh = proceduralTriangles(shape, {2.0f, 3.0f, 2.0f}, 12, 0.5f);
    ASSERT_FALSE(mesh.indices.empty()) << static_cast<int>(shape);
    ASSERT_EQ(mesh.indices.size() % 3, 0u);
    bool flat = shape == MeshColliderShape::Plane || shape == MeshColliderShape::Ring;
    for (size_t i = 0; i < mesh.indices.size(); i += 3) {
      glm::vec3 a = mesh.vertices[mesh.indices[i]], b = mesh.vertices[mesh.indices[i + 1]],
                c = mesh.vertices[mesh.indices[i + 2]];
      // The order of the corners decides which way a triangle faces; the cross product turns that
      // order into a normal.
      glm::vec3 normal = glm::cross(b - a, c - a);
      if (glm::length(normal) < 1e-6f) continue;  // the sphere's poles
      // The closed shapes are convex and lie around the origin, so the way from there to a
      // triangle's middle points outwards. The flat ones have no inside and must face up.
      glm::vec3 outwards = flat ? glm::vec3(0, 1, 0) : (a + b + c) / 3.0f;
      EXPECT_GT(glm::dot(normal, outwards), 0.0f) << "shape " << static_cast<int>(shape) << " triangle " << i / 3;
    }
  }
}

}  // namespace
}  // namespace outrider::testing
