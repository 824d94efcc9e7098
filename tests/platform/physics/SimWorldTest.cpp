// The plain physics world: bodies, drag, constraints, layers, queries, triggers.

#include <gtest/gtest.h>

#include <glm/gtx/quaternion.hpp>

#include "platform/physics/SimWorld.h"
#include "SimShapes.h"

namespace outrider::physics {
namespace {

ShapeGeometry capsule(float radius, float height, int axis, glm::vec3 center = glm::vec3(0.0f)) {
  ShapeGeometry g;
  g.kind = ShapeKind::Capsule;
  g.radius = radius;
  g.height = height;
  g.axis = axis;
  g.center = center;
  return g;
}

// A 40 x 1 x 40 ground whose top is at y = 0.
Shape& ground(World& world, int layer = 0) {
  Shape& shape = world.createShape(box({40.0f, 1.0f, 40.0f}));
  // A box is centred on its pose, so lowering it by half its 1 m height puts the top at 0.
  shape.setPose({0.0f, -0.5f, 0.0f}, kNoTurn);
  shape.setLayer(layer);
  return shape;
}

Body& ball(World& world, glm::vec3 at, float radius = 0.5f) {
  Body& body = world.createBody(at, kNoTurn);
  // Passing the body attaches the shape to it. A shape made without one, as in ground, is fixed
  // scenery, and ray hits on it report a null body.
  world.createShape(sphere(radius), &body);
  return body;
}

void run(World& world, int steps) {
  for (int i = 0; i < steps; ++i) world.step(kStep);
}

TEST(SimWorld, BodyComesToRestOnTheGround) {
  World world;
  ground(world);
  Body& crate = world.createBody({0.0f, 3.0f, 0.0f}, kNoTurn);
  world.createShape(box({1.0f, 1.0f, 1.0f}), &crate);
  run(world, 200);
  // The crate's origin is its centre, so at rest it stands half its 1 m height above the ground.
  EXPECT_NEAR(crate.position().y, 0.5f, 0.02f);
  EXPECT_LT(glm::length(crate.velocity()), 0.01f);
}

TEST(SimWorld, GravitySwitchAndKinematicBodiesDoNotFall) {
  World world;
  Body& floating = ball(world, {0.0f, 5.0f, 0.0f});
  floating.setUseGravity(false);
  Body& held = ball(world, {3.0f, 5.0f, 0.0f});
  held.setKinematic(true);
  Body& falling = ball(world, {6.0f, 5.0f, 0.0f});
  // Semi-implicit steps fall 9.81 * 0.02² * (1 + 2 + ... + 50) = 5.00 m, about 0.10 m more than
  // the exact 4.905 m, which is why the check on the falling ball allows 0.15.
  run(world, 50);
  EXPECT_FLOAT_EQ(floating.position().y, 5.0f);
  EXPECT_FLOAT_EQ(held.position().y, 5.0f);
  // One second of free fall under semi-implicit steps: about 4.9 m.
  EXPECT_NEAR(falling.position().y, 5.0f - 0.5f * 9.81f, 0.15f);
}

TEST(SimWorld, LargeDragHoldsABodyStill) {
  struct Case {
    float drag;
    bool gravity;
    float maxTravel;  // metres over two seconds
  };
  // 25000 stops a moving body at once; 10000 keeps gravity's creep tiny.
  for (Case c : {Case{25000.0f, false, 0.002f}, Case{10000.0f, true, 0.05f}}) {
    World world;
    Body& body = ball(world, {0.0f, 10.0f, 0.0f});
    body.setUseGravity(c.gravity);
    body.setVelocity({12.0f, 0.0f, 0.0f});
    // By the rule 1 / (1 + drag * step), drag 25000 divides the speed by 501 each step: 12 m/s
    // drops to 0.024 and the ball travels about 0.0005 m. With drag 10000 gravity settles at 9.81
    // / 10000, about 0.001 m/s, or 0.002 m over the two seconds.
    body.setDrag(c.drag);
    glm::vec3 start = body.position();
    run(world, 100);
    EXPECT_LT(glm::length(body.position() - start), c.maxTravel) << "drag " << c.drag;
    EXPECT_LT(glm::length(body.velocity()), 0.01f) << "drag " << c.drag;
  }
}

TEST(SimWorld, DragFollowsOneOverOnePlusDragTimesStep) {
  World world;
  Body& body = ball(world, {0.0f, 10.0f, 0.0f});
  body.setUseGravity(false);
  // With drag 5 and a 0.02 s step the divisor is 1 + 5 * 0.02 = 1.1, so 10 m/s becomes 9.09 and 4
  // rad/s becomes 3.64. A factor of 1 - drag * step would give 9.0 here, and for drag 25000 it
  // would be -499 and throw the body backwards.
  body.setDrag(5.0f);
  body.setAngularDrag(5.0f);
  body.setVelocity({10.0f, 0.0f, 0.0f});
  body.setAngularVelocity({0.0f, 4.0f, 0.0f});
  world.step(kStep);
  EXPECT_NEAR(body.velocity().x, 10.0f / 1.1f, 1e-4f);
  EXPECT_NEAR(body.angularVelocity().y, 4.0f / 1.1f, 1e-4f);
}

TEST(SimWorld, FrozenRollStaysFrozenWhateverTheHeading) {
  World world;
  // Turned 90 degrees about y: its own forward axis is world +x.
  glm::quat heading = glm::angleAxis(glm::radians(90.0f), glm::vec3(0.0f, 1.0f, 0.0f));
  Body& body = world.createBody({0.0f, 5.0f, 0.0f}, heading);
  world.createShape(box({0.5f, 1.0f, 2.0f}), &body);
  body.setUseGravity(false);
  // The freeze holds the body's own z axis, which points along world +x here. Freezing world z
  // instead would let the roll through and stop the pitch, since the body's x axis lies along
  // world -z.
  body.setConstraints(FreezeRotationZ);
  // Without angular drag the pitching spin is still there to measure after 25 steps.
  body.setAngularDrag(0.0f);
  // A push that would roll it about its own forward axis, and one that pitches it.
  body.addTorque(glm::vec3(0.0f, 0.0f, 0.0f) + heading * glm::vec3(0.0f, 0.0f, 50.0f), ForceMode::Impulse);
  body.addTorque(heading * glm::vec3(5.0f, 0.0f, 0.0f), ForceMode::Impulse);
  run(world, 25);
  glm::vec3 forward = body.rotation() * glm::vec3(0.0f, 0.0f, 1.0f);
  glm::vec3 right = body.rotation() * glm::vec3(1.0f, 0.0f, 0.0f);
  // Angular velocity is given in world space; the inverse rotation brings it into the body's
  // frame, where z is the roll and x the pitch.
  glm::vec3 local = glm::inverse(body.rotation()) * body.angularVelocity();
  EXPECT_NEAR(local.z, 0.0f, 1e-5f);
  EXPECT_GT(std::abs(local.x), 0.1f);  // pitching still works
  // Pitching about its own x axis never tips the right axis out of the ground plane.
  EXPECT_NEAR(right.y, 0.0f, 1e-3f);
  EXPECT_GT(std::abs(forward.y), 0.1f);
}

TEST(SimWorld, FrozenPositionAxesDoNotMove) {
  World world;
  Body& body = ball(world, {0.0f, 5.0f, 0.0f});
  // Both frozen axes have something pushing on them, gravity along y and the 3 m/s start along x.
  // Only z is free, and 50 steps at 2 m/s carry the ball 2 m.
  body.setConstraints(FreezePositionY | FreezePositionX);
  body.setVelocity({3.0f, 0.0f, 2.0f});
  run(world, 50);
  EXPECT_FLOAT_EQ(body.position().y, 5.0f);
  EXPECT_FLOAT_EQ(body.position().x, 0.0f);
  EXPECT_NEAR(body.position().z, 2.0f, 0.05f);
}

TEST(SimWorld, ForceModesChangeVelocityAsNamed) {
  struct Case {
    ForceMode mode;
    float expectedSpeed;  // after one step, mass 2, input 10
  };
  // For mass 2, input 10 and a 0.02 s step: Force is divided by the mass and spread over the step,
  // 0.1 m/s; Acceleration ignores the mass, 0.2; Impulse is divided by the mass at once, 5;
  // VelocityChange is taken as it is, 10.
  for (Case c : {Case{ForceMode::Force, 10.0f / 2.0f * kStep}, Case{ForceMode::Acceleration, 10.0f * kStep},
                 Case{ForceMode::Impulse, 10.0f / 2.0f}, Case{ForceMode::VelocityChange, 10.0f}}) {
    World world;
    Body& body = ball(world, {0.0f, 5.0f, 0.0f});
    body.setUseGravity(false);
    body.setMass(2.0f);
    body.addForce({10.0f, 0.0f, 0.0f}, c.mode);
    world.step(kStep);
    EXPECT_NEAR(body.velocity().x, c.expectedSpeed, 1e-4f) << static_cast<int>(c.mode);
    // Nothing is added before this step, so the speed must stay. A lasting push has to be added
    // again before each step.
    world.step(kStep);
    EXPECT_NEAR(body.velocity().x, c.expectedSpeed, 1e-4f) << "forces last one step";
  }
}

TEST(SimWorld, ExplosionPushesAwayAndFallsOffWithDistance) {
  World world;
  auto speedAt = [&](glm::vec3 at, glm::vec3 center, float radius) {
    Body& body = ball(world, at, 0.25f);
    body.setUseGravity(false);
    // The push falls off linearly as 1 - distance / radius, measured to the body's centre: 1 m out
    // of 4 leaves 750, 3 m out of 4 leaves 250, and 5 m is out of reach. A radius of 0 means no
    // limit and no falloff, so 10 m away still gets the full 1000. Measured to the ball's surface,
    // the first case would give about 812.
    body.addExplosionForce(1000.0f, center, radius, 0.0f, ForceMode::Impulse);
    world.step(kStep);
    return body.velocity();
  };
  glm::vec3 near = speedAt({1.0f, 10.0f, 0.0f}, {0.0f, 10.0f, 0.0f}, 4.0f);
  glm::vec3 far = speedAt({20.0f, 10.0f, 3.0f}, {20.0f, 10.0f, 0.0f}, 4.0f);
  glm::vec3 outside = speedAt({45.0f, 10.0f, 0.0f}, {40.0f, 10.0f, 0.0f}, 4.0f);
  glm::vec3 unlimited = speedAt({60.0f, 10.0f, 0.0f}, {50.0f, 10.0f, 0.0f}, 0.0f);
  EXPECT_GT(near.x, 0.0f);
  EXPECT_NEAR(near.y, 0.0f, 1e-4f);
  EXPECT_GT(far.z, 0.0f);  // away from the centre, whichever side
  EXPECT_NEAR(glm::length(near), 1000.0f * (1.0f - 1.0f / 4.0f), 1.0f);
  EXPECT_NEAR(glm::length(far), 1000.0f * (1.0f - 3.0f / 4.0f), 1.0f);
  EXPECT_EQ(glm::length(outside), 0.0f);
  EXPECT_NEAR(glm::length(unlimited), 1000.0f, 1.0f);
}

TEST(SimWorld, TeleportKeepsVelocityAndKinematicMovesSweep) {
  World world;
  Body& body = ball(world, {0.0f, 5.0f, 0.0f});
  body.setUseGravity(false);
  body.setVelocity({1.0f, 0.0f, 0.0f});
  // Setting the position moves the body at once and leaves its velocity alone, so the next step
  // only adds 1 m/s * 0.02 s = 0.02 m to x = 10.
  body.setPosition({10.0f, 5.0f, 0.0f});
  world.step(kStep);
  EXPECT_NEAR(body.position().x, 10.02f, 1e-4f);
  EXPECT_NEAR(body.velocity().x, 1.0f, 1e-5f);

  // A kinematic paddle moved into a resting ball shoves it along.
  ground(world);
  Body& paddle = world.createBody({-2.0f, 0.5f, 8.0f}, kNoTurn);
  world.createShape(box({0.2f, 1.0f, 2.0f}), &paddle);
  paddle.setKinematic(true);
  Body& target = ball(world, {0.0f, 0.5f, 8.0f});
  run(world, 20);
  for (int i = 0; i < 30; ++i) {
    // Each move asks for 0.1 m in one step, a sweep at 5 m/s. Position is read again after every
    // step, so 30 moves add up to 3 m, from -2 to 1. The paddle's face ends at x = 1.1, past the
    // place where the ball rested.
    paddle.movePosition(paddle.position() + glm::vec3(0.1f, 0.0f, 0.0f));
    world.step(kStep);
  }
  EXPECT_NEAR(paddle.position().x, 1.0f, 1e-4f);
  EXPECT_GT(target.position().x, 1.0f);
}

TEST(SimWorld, AMoveWaitsForTheStepEvenAcrossATeleport) {
  World world;
  Body& body = ball(world, {0.0f, 5.0f, 0.0f});
  body.setUseGravity(false);
  glm::quat turned = glm::angleAxis(glm::radians(180.0f), glm::vec3(0.0f, 0.0f, 1.0f));
  body.moveRotation(turned);
  EXPECT_EQ(body.rotation(), kNoTurn);
  // The pending move is a target for the next step, not an offset from the current pose. Turning
  // the body at once in between neither cancels nor shifts it.
  body.setRotation(glm::angleAxis(0.2f, glm::vec3(1.0f, 0.0f, 0.0f)));
  world.step(kStep);
  // A quaternion and its negative are the same rotation, so the size of the dot product is
  // compared, not its sign.
  EXPECT_NEAR(std::abs(glm::dot(body.rotation(), turned)), 1.0f, 1e-5f);
}

TEST(SimWorld, CentreOfMassIsGeometricUntilSet) {
  World world;
  Body& body = world.createBody({0.0f, 0.0f, 0.0f}, kNoTurn);
  // Two boxes of equal volume at z = 2 and z = 0 put the centre of mass at z = 1, while the body's
  // origin stays at 0.
  world.createShape(box({1.0f, 1.0f, 1.0f}, {0.0f, 0.0f, 2.0f}), &body);
  world.createShape(box({1.0f, 1.0f, 1.0f}, {0.0f, 0.0f, 0.0f}), &body);
  EXPECT_NEAR(body.centerOfMass().z, 1.0f, 1e-5f);
  body.setCenterOfMass({0.0f, -0.6f, 0.0f});
  EXPECT_FALSE(body.automaticCenterOfMass());
  EXPECT_NEAR(body.worldCenterOfMass().y, -0.6f, 1e-5f);
  EXPECT_NEAR(body.position().y, 0.0f, 1e-5f);  // the origin does not move with it
  // Resetting goes back to the centre worked out from the shapes, so the value set by hand is
  // dropped.
  body.resetCenterOfMass();
  EXPECT_NEAR(body.centerOfMass().z, 1.0f, 1e-5f);
}

TEST(SimWorld, LayerMatrixDecidesWhatCollides) {
  for (bool collide : {true, false}) {
    World world;
    ground(world, 3);
    world.setLayersCollide(3, 5, collide);
    Body& body = ball(world, {0.0f, 2.0f, 0.0f});
    // Layers belong to shapes, not bodies, so the ball's layer is set on its one shape, before the
    // first step can bring it into contact.
    body.shapes()[0]->setLayer(5);
    run(world, 100);
    if (collide)
      EXPECT_NEAR(body.position().y, 0.5f, 0.02f);
    else
      EXPECT_LT(body.position().y, -1.0f);
  }
}

TEST(SimWorld, LayersApplyPerShapeOfABody) {
  World world;
  ground(world, 3);
  world.setLayersCollide(3, 5, false);
  // The lower ball passes through the ground; the upper one, a metre up, lands.
  Body& body = world.createBody({0.0f, 2.0f, 0.0f}, kNoTurn);
  // Frozen rotation keeps the upper ball exactly one metre above the body's origin, which the
  // final height depends on.
  body.setConstraints(FreezeRotation);
  world.createShape(sphere(0.5f), &body).setLayer(5);
  world.createShape(sphere(0.5f), &body).setPose({0.0f, 1.0f, 0.0f}, kNoTurn);
  run(world, 150);
  // The upper ball rests with its centre at 0.5 and sits 1 m above the origin, so the body ends at
  // 0.5 - 1 = -0.5, with the lower ball sunk into the ground.
  EXPECT_NEAR(body.position().y, -0.5f, 0.03f);
}

TEST(SimWorld, DisabledShapesNeitherCollideNorAnswerQueries) {
  World world;
  Shape& floor = ground(world);
  floor.setEnabled(false);
  Body& body = ball(world, {0.0f, 1.0f, 0.0f});
  // The ray goes down at z = 5, clear of the ball at z = 0, so only the floor could answer it.
  EXPECT_FALSE(world.raycast({0.0f, 5.0f, 5.0f}, {0.0f, -1.0f, 0.0f}, 10.0f));
  run(world, 50);
  EXPECT_LT(body.position().y, -1.0f);
  floor.setEnabled(true);
  // No step runs between enabling the floor and this ray; queries see the change at once.
  EXPECT_TRUE(world.raycast({0.0f, 5.0f, 5.0f}, {0.0f, -1.0f, 0.0f}, 10.0f));
}

TEST(SimWorld, RayReportsShapeBodyPointNormalAndDistance) {
  World world;
  ground(world);
  Body& body = world.createBody({0.0f, 2.0f, 0.0f}, kNoTurn);
  body.setKinematic(true);
  world.createShape(sphere(0.5f), &body);  // the first child
  Shape& upper = world.createShape(box({1.0f, 1.0f, 1.0f}, {0.0f, 0.0f, 0.0f}), &body);
  // The pose is relative to the body at y = 2, so the cube is centred at 3.5 and its top is at 4.
  upper.setPose({0.0f, 1.5f, 0.0f}, kNoTurn);
  // The direction has length 2 on purpose. Distances come back in metres, 10 - 4 = 6, not as
  // multiples of the direction, which would give 3.
  auto hit = world.raycast({0.0f, 10.0f, 0.0f}, {0.0f, -2.0f, 0.0f}, 20.0f);
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit->shape, &upper);
  EXPECT_EQ(hit->body, &body);
  EXPECT_NEAR(hit->point.y, 4.0f, 1e-3f);
  EXPECT_NEAR(hit->distance, 6.0f, 1e-3f);
  EXPECT_NEAR(hit->normal.y, 1.0f, 1e-3f);
  EXPECT_FALSE(world.raycast({0.0f, 10.0f, 0.0f}, {0.0f, -1.0f, 0.0f}, 5.0f));  // too short
  auto scenery = world.raycast({5.0f, 10.0f, 0.0f}, {0.0f, -1.0f, 0.0f}, 20.0f);
  ASSERT_TRUE(scenery);
  EXPECT_EQ(scenery->body, nullptr);
  EXPECT_NEAR(scenery->point.y, 0.0f, 1e-3f);
}

TEST(SimWorld, RaysOnALongRoadAreExact) {
  // A 1 km road: every short suspension-like ray lands on its top, none misses.
  World world;
  // Centred at z = 450, the road runs from -50 to 950 and 60 m to either side, so each ray of the
  // loop starts above it.
  world.createShape(box({120.0f, 1.0f, 1000.0f})).setPose({0.0f, -0.5f, 450.0f}, kNoTurn);
  Shape& post = world.createShape(capsule(0.5f, 3.0f, 1));
  post.setPose({7.0f, 1.5f, 300.0f}, glm::angleAxis(0.3f, glm::vec3(0, 0, 1)));
  int misses = 0;
  float worst = 0.0f;
  for (float z = -40.0f; z < 940.0f; z += 0.37f) {
    // The start is 0.5 m above the road and the reach 0.8 m, so a hit has 0.3 m to spare. Sliding
    // x along with z crosses the road at a slant instead of probing a single line.
    auto hit = world.raycast({0.1f * z - 40.0f, 0.5f, z}, {0.0f, -1.0f, 0.0f}, 0.8f);
    if (!hit)
      ++misses;
    else
      worst = std::max(worst, std::abs(hit->point.y) + std::abs(1.0f - hit->normal.y));
  }
  EXPECT_EQ(misses, 0);
  EXPECT_LT(worst, 1e-4f);
  // The turned capsule, side on: hit on its surface with the normal facing back.
  auto side = world.raycast({0.0f, 1.5f, 300.0f}, {1.0f, 0.0f, 0.0f}, 20.0f);
  ASSERT_TRUE(side);
  EXPECT_EQ(side->shape, &post);
  glm::vec3 axis = post.rotation() * glm::vec3(0, 1, 0);
  glm::vec3 fromAxis = side->point - post.position();
  // Taking away the part along the capsule's axis leaves the distance from that axis, which on the
  // straight side must equal the radius.
  fromAxis -= axis * glm::dot(fromAxis, axis);
  EXPECT_NEAR(glm::length(fromAxis), 0.5f, 1e-3f);
  // A tilt of 0.3 rad turns the facing normal to x = -cos(0.3), about -0.955, so -0.9 leaves some
  // room.
  EXPECT_LT(side->normal.x, -0.9f);
}

TEST(SimWorld, RaysStartingInsideAShapeDoNotHitIt) {
  World world;
  Shape& wall = world.createShape(box({1.0f, 4.0f, 4.0f}));
  wall.setPose({5.0f, 0.0f, 0.0f}, kNoTurn);
  // A gun inside its own body: the body's capsule, box and sphere are all passed through.
  for (ShapeGeometry own : {capsule(0.4f, 2.0f, 1), box({1.0f, 2.0f, 1.0f}), sphere(0.6f)}) {
    Shape& self = world.createShape(own);
    // The start, 0.2 m above the centre, lies inside each of the three shapes, and the wall's near
    // face is at x = 4.5.
    auto hit = world.raycast({0.0f, 0.2f, 0.0f}, {1.0f, 0.0f, 0.0f}, 50.0f);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->shape, &wall) << static_cast<int>(own.kind);
    world.destroyShape(self);
  }
}

TEST(SimWorld, RayMaskAndTriggerFlagSelectWhatIsHit) {
  World world;
  Shape& floor = ground(world, 0);
  Shape& wall = world.createShape(box({1.0f, 1.0f, 1.0f}));
  wall.setPose({0.0f, 4.0f, 0.0f}, kNoTurn);
  wall.setLayer(8);
  Shape& volume = world.createShape(sphere(1.0f));
  volume.setPose({0.0f, 7.0f, 0.0f}, kNoTurn);
  volume.setTrigger(true);
  volume.setLayer(8);
  struct Case {
    uint32_t mask;
    bool triggers;
    Shape* expected;
  };
  // From the top the ray meets the trigger, the wall, then the floor. A mask has one bit per
  // layer, so 1u << 8 leaves only the trigger and the wall, and without triggers the wall answers.
  // Nothing is on layer 4, so that ray finds nothing.
  for (Case c : {Case{kAllLayers, false, &wall}, Case{kAllLayers, true, &volume}, Case{1u << 0, true, &floor},
                 Case{1u << 8, false, &wall}, Case{1u << 4, true, nullptr}}) {
    auto hit = world.raycast({0.0f, 10.0f, 0.0f}, {0.0f, -1.0f, 0.0f}, 20.0f, c.mask, c.triggers);
    EXPECT_EQ(hit ? hit->shape : nullptr, c.expected) << "mask " << c.mask << " triggers " << c.triggers;
  }
}

TEST(SimWorld, SphereOverlapListsEachShapeOnceInCreationOrder) {
  World world;
  std::vector<Shape*> made;
  // Created in a scattered order of position; the answer follows creation.
  for (float x : {2.0f, -1.0f, 0.5f, -2.5f}) {
    Shape& s = world.createShape(box({0.5f, 0.5f, 0.5f}));
    s.setPose({x, 0.0f, 0.0f}, kNoTurn);
    made.push_back(&s);
  }
  Body& body = world.createBody({0.0f, 0.0f, 1.0f}, kNoTurn);
  body.setKinematic(true);
  Shape& a = world.createShape(sphere(0.3f), &body);
  Shape& b = world.createShape(sphere(0.3f), &body);
  b.setPose({0.0f, 0.0f, 0.2f}, kNoTurn);
  // Made after all the others, the trigger must be last in the list when triggers are asked for,
  // and absent when they are not.
  Shape& volume = world.createShape(sphere(0.5f));
  volume.setTrigger(true);
  made[3]->setLayer(6);

  auto found = world.overlapSphere({0.0f, 0.0f, 0.0f}, 3.0f, kAllLayers, false);
  std::vector<Shape*> expected{made[0], made[1], made[2], made[3], &a, &b};
  EXPECT_EQ(found, expected);
  EXPECT_EQ(world.overlapSphere({0.0f, 0.0f, 0.0f}, 3.0f, kAllLayers, true).back(), &volume);
  // Clearing bit 6 leaves out just the box moved to layer 6, whose layer changed after it was
  // created.
  auto masked = world.overlapSphere({0.0f, 0.0f, 0.0f}, 3.0f, ~(1u << 6), false);
  EXPECT_EQ(std::count(masked.begin(), masked.end(), made[3]), 0);
  auto small = world.overlapSphere({2.0f, 0.0f, 0.0f}, 0.1f);
  EXPECT_EQ(small, std::vector<Shape*>{made[0]});
  EXPECT_TRUE(world.overlapSphere({10.0f, 10.0f, 10.0f}, 1.0f).empty());
}

TEST(SimWorld, CapsuleCanBeLaidDownAtRunTime) {
  World world;
  ground(world);
  Body& body = world.createBody({0.0f, 1.0f, 0.0f}, kNoTurn);
  // Frozen rotation keeps the capsule from toppling, so each rest height depends on its geometry
  // alone.
  body.setConstraints(FreezeRotation);
  Shape& shape = world.createShape(capsule(0.4f, 2.0f, 1), &body);
  run(world, 100);
  // The height of 2 m includes the round caps, so the upright capsule stands with its centre at 1
  // m.
  EXPECT_NEAR(body.position().y, 1.0f, 0.03f);
  auto top = world.raycast({0.0f, 5.0f, 0.0f}, {0.0f, -1.0f, 0.0f}, 10.0f);
  ASSERT_TRUE(top);
  EXPECT_NEAR(top->point.y, 2.0f, 0.03f);

  // Along the local z axis, centred one metre behind: it lies on the ground.
  shape.setGeometry(capsule(0.4f, 2.0f, 2, {0.0f, 0.0f, -1.0f}));
  run(world, 100);
  // Lying down, the capsule reaches only one radius below its axis: the body drops from 1.0 to 0.4
  // and the top is at 0.8. It now spans z from -2 to 0, so the ray at -1.2 meets its straight
  // part.
  EXPECT_NEAR(body.position().y, 0.4f, 0.03f);
  auto lying = world.raycast({0.0f, 5.0f, -1.2f}, {0.0f, -1.0f, 0.0f}, 10.0f);
  ASSERT_TRUE(lying);
  EXPECT_EQ(lying->shape, &shape);
  EXPECT_NEAR(lying->point.y, 0.8f, 0.03f);
}

TEST(SimWorld, AirDragSetsATopSpeedWhereItMatchesThePush) {
  World world;
  world.setGravity(glm::vec3(0.0f));
  Body& body = world.createBody({0, 0, 0}, kNoTurn);
  world.createShape(sphere(0.5f), &body);
  // The mass does not change the top speed, only how soon it is reached: the approach time is 300
  // / (1.2 * 50) = 5 s, so a minute is ample.
  body.setMass(300.0f);
  body.setAirDrag(1.2f);
  // 3000 N against 1.2 v²: top speed sqrt(2500) = 50 m/s.
  for (int i = 0; i < 50 * 60; ++i) {
    body.addForce({0, 0, 3000});
    world.step(0.02f);
  }
  EXPECT_NEAR(body.velocity().z, 50.0f, 0.5f);
  // Let go: it slows, quickly at first, and never turns round.
  for (int i = 0; i < 50 * 30; ++i) world.step(0.02f);
  // Under quadratic drag alone the speed after 30 s is 50 / (1 + 1.2 * 50 * 30 / 300), about 7.1
  // m/s, which lies between the two bounds.
  EXPECT_GT(body.velocity().z, 0.0f);
  EXPECT_LT(body.velocity().z, 10.0f);
}

}  // namespace
}  // namespace outrider::physics
