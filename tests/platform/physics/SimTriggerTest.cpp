// Trigger membership per step, and the static scenery kinds.

#include <gtest/gtest.h>

#include <string>

#include "platform/physics/SimWorld.h"
#include "SimShapes.h"

namespace outrider::physics {
namespace {

// The events of one step as text: "E1-5 S2-5" (enter/stay, trigger id, other id).
std::string eventsOf(const World& world) {
  // Comparing text lets a test check the kind, order and number of a step's events at once. A step
  // without events gives an empty string, and a space goes only between entries.
  std::string text;
  for (const TriggerEvent& e : world.triggerEvents()) {
    if (!text.empty()) text += ' ';
    text += (e.kind == TriggerEvent::Kind::Enter ? "E" : "S") + std::to_string(e.trigger->id()) + "-" +
            std::to_string(e.other->id());
  }
  return text;
}

// A static trigger volume at the origin and a kinematic probe ball we place by hand.
struct Volume {
  // Must stay the first member: the initializers below run in declaration order, and each of them
  // creates its object in this world.
  World world;
  Shape& volume = makeVolume();
  Body& probe = world.createBody({10.0f, 0.0f, 0.0f}, kNoTurn);
  Shape& probeShape = world.createShape(sphere(0.25f), &probe);

  // Being kinematic keeps gravity and contacts from moving the probe, so it stays where stepAt
  // puts it.
  Volume() { probe.setKinematic(true); }
  Shape& makeVolume() {
    Shape& s = world.createShape(box({2.0f, 2.0f, 2.0f}));
    s.setTrigger(true);
    return s;
  }
  // Runs exactly one step and returns that step's events alone. The volume reaches 1 m from the
  // origin and the ball's radius is 0.25 m, so they overlap while x is between -1.25 and 1.25.
  std::string stepAt(float x) {
    probe.setPosition({x, 0.0f, 0.0f});
    world.step(kStep);
    return eventsOf(world);
  }
  // Trigger id first, as in eventsOf, so a test only has to put E or S in front.
  std::string pair() const { return std::to_string(volume.id()) + "-" + std::to_string(probeShape.id()); }
};

TEST(SimTriggers, EnterOnceThenStayEachStepAndReenterAfterLeaving) {
  Volume v;
  std::string p = v.pair();
  // Outside, inside for three steps, out, back in.
  std::vector<std::pair<float, std::string>> script{{5.0f, ""},       {0.5f, "E" + p}, {0.0f, "S" + p},
                                                    {-0.5f, "S" + p}, {5.0f, ""},      {0.9f, "E" + p}};
  // Leaving has no event of its own: at 5.0 the text is just empty, and the next overlap at 0.9
  // counts as a new enter.
  for (auto& [x, expected] : script) EXPECT_EQ(v.stepAt(x), expected) << "probe at " << x;
}

TEST(SimTriggers, DisabledOrInactiveSidesReportNothingAndEnterAgainAfter) {
  Volume v;
  std::string p = v.pair();
  EXPECT_EQ(v.stepAt(0.0f), "E" + p);
  // The probe stays at 0 throughout, so only the flags change the result. A step with either side
  // switched off ends the membership, which is why switching it on again gives E and not S.
  v.volume.setEnabled(false);
  EXPECT_EQ(v.stepAt(0.0f), "");
  v.volume.setEnabled(true);
  EXPECT_EQ(v.stepAt(0.0f), "E" + p);
  v.probe.setShown(false);
  EXPECT_EQ(v.stepAt(0.0f), "");
  v.probe.setShown(true);
  EXPECT_EQ(v.stepAt(0.0f), "E" + p);
  v.probeShape.setEnabled(false);
  EXPECT_EQ(v.stepAt(0.0f), "");
}

TEST(SimTriggers, LayerMatrixAndStaticSceneryFilterPairs) {
  Volume v;
  // Every expected text below leaves this box out, although it overlaps the volume: two static
  // shapes make no trigger pair.
  Shape& scenery = v.world.createShape(box({1.0f, 1.0f, 1.0f}));  // static, inside the volume
  (void)scenery;
  v.probeShape.setLayer(4);
  // The volume keeps its default layer, 0, so this switches off exactly its pairing with the probe
  // on layer 4.
  v.world.setLayersCollide(0, 4, false);
  EXPECT_EQ(v.stepAt(0.0f), "");
  // The filtered step did not count as membership, so the first allowed step is an enter.
  v.world.setLayersCollide(0, 4, true);
  EXPECT_EQ(v.stepAt(0.0f), "E" + v.pair());
}

TEST(SimTriggers, EventsComeInTriggerThenOtherOrder) {
  World world;
  // A static volume and one carried by a kinematic body: those two meet too.
  std::vector<Shape*> volumes;
  volumes.push_back(&world.createShape(box({4.0f, 4.0f, 4.0f})));
  Body& carrier = world.createBody({0.0f, 0.0f, 0.0f}, kNoTurn);
  carrier.setKinematic(true);
  volumes.push_back(&world.createShape(box({4.0f, 4.0f, 4.0f}), &carrier));
  for (Shape* s : volumes) s->setTrigger(true);
  std::vector<Shape*> probes;
  // The x values are deliberately out of spatial order, so the checks below can only pass if
  // events follow creation order and not position.
  for (float x : {1.0f, -1.0f, 0.0f}) {
    Body& body = world.createBody({x, 0.0f, 0.0f}, kNoTurn);
    body.setUseGravity(false);
    probes.push_back(&world.createShape(sphere(0.2f), &body));
  }
  world.step(kStep);
  ASSERT_EQ(world.triggerEvents().size(), 7u);  // 2 volumes x 3 probes, and the volumes' own pair
  const auto& e = world.triggerEvents();
  EXPECT_EQ(e[0].trigger, volumes[0]);
  EXPECT_EQ(e[0].other, volumes[1]);  // two triggers meet once, the lower id leads
  // Entry 0 is the volumes' own pair, entries 1 to 3 are the first volume's probes and entries 4
  // to 6 the second's.
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(e[1 + i].trigger, volumes[0]);
    EXPECT_EQ(e[1 + i].other, probes[static_cast<size_t>(i)]);
    EXPECT_EQ(e[4 + i].trigger, volumes[1]);
    EXPECT_EQ(e[4 + i].other, probes[static_cast<size_t>(i)]);
  }
}

TEST(SimTriggers, ABodysTriggerFollowsItAndIgnoresItsOwnShapes) {
  World world;
  Shape& floor = world.createShape(box({20.0f, 1.0f, 20.0f}));
  floor.setPose({0.0f, -0.5f, 0.0f}, kNoTurn);
  // A falling projectile: a body whose only shape is a trigger, plus a solid one.
  Body& projectile = world.createBody({0.0f, 3.0f, 0.0f}, kNoTurn);
  Shape& volume = world.createShape(sphere(0.3f), &projectile);
  volume.setTrigger(true);
  world.createShape(sphere(0.1f), &projectile);
  int firstContact = -1;
  for (int i = 0; i < 100 && firstContact < 0; ++i) {
    world.step(kStep);
    for (const TriggerEvent& e : world.triggerEvents()) {
      // The solid ball sits inside the trigger all the way down, so a pair within one body would
      // show up here at once.
      EXPECT_NE(e.other->body(), &projectile);
      if (e.other == &floor && e.kind == TriggerEvent::Kind::Enter) firstContact = i;
    }
  }
  ASSERT_GE(firstContact, 0);
  // It meets the floor when its trigger (not its small solid core) reaches it.
  EXPECT_GT(projectile.position().y, 0.1f);
  // The slack is about one step of falling: after 2.7 m the speed is near 7.3 m/s, or 0.146 m in
  // 0.02 s.
  EXPECT_LT(projectile.position().y, 0.3f + 0.15f);
}

TEST(SimTriggers, DestroyedShapesStayReadableUntilTheNextStep) {
  Volume v;
  v.stepAt(0.0f);
  ASSERT_EQ(v.world.triggerEvents().size(), 1u);
  v.world.destroyShape(v.probeShape);
  // The fixture makes the volume, the probe body and then this shape, hence id 3. Reordering its
  // members would change the number.
  EXPECT_EQ(v.world.triggerEvents()[0].other->id(), 3u);  // still readable
  v.world.step(kStep);
  EXPECT_TRUE(v.world.triggerEvents().empty());
}

TEST(SimScenery, BodiesRestOnStaticMeshesAndHeightFields) {
  World world;
  // A 20 x 20 m quad mesh at y = 1, and a height field sloping up along x.
  auto quad = std::make_shared<TriangleMesh>();
  quad->vertices = {{-10, 1, -10}, {10, 1, -10}, {10, 1, 10}, {-10, 1, 10}};
  // The order 0, 2, 1 makes the normals point up (+y), which the raycasts below depend on: the one
  // from above hits, the one from below does not.
  quad->indices = {0, 2, 1, 0, 3, 2, 7, 8, 9};  // the last triangle names missing vertices
  ShapeGeometry mesh;
  mesh.kind = ShapeKind::Mesh;
  mesh.mesh = quad;
  world.createShape(mesh);

  auto grid = std::make_shared<HeightGrid>();
  grid->columns = 11;
  grid->rows = 11;
  grid->cellSize = {2.0f, 2.0f};
  // Heights are stored row by row with the column running fastest. Each 2 m column rises 0.5 m, a
  // slope of 0.25.
  for (int r = 0; r < 11; ++r)
    for (int c = 0; c < 11; ++c) grid->heights.push_back(0.5f * static_cast<float>(c));
  ShapeGeometry field;
  field.kind = ShapeKind::HeightField;
  field.grid = grid;
  Shape& terrain = world.createShape(field);
  // The pose places the grid's first corner, not its middle, so the field covers x from 100 to
  // 120. The ray at 106 is 6 m in, on column 3 at height 1.5, and the one at 125 is off the end.
  terrain.setPose({100.0f, 0.0f, 0.0f}, kNoTurn);

  auto onMesh = world.raycast({2.0f, 5.0f, 2.0f}, {0.0f, -1.0f, 0.0f}, 10.0f);
  ASSERT_TRUE(onMesh);
  EXPECT_NEAR(onMesh->point.y, 1.0f, 1e-3f);
  EXPECT_FALSE(world.raycast({2.0f, -5.0f, 2.0f}, {0.0f, 1.0f, 0.0f}, 10.0f)) << "back faces are not hit";
  auto onField = world.raycast({106.0f, 20.0f, 5.0f}, {0.0f, -1.0f, 0.0f}, 40.0f);
  ASSERT_TRUE(onField);
  EXPECT_EQ(onField->shape, &terrain);
  EXPECT_NEAR(onField->point.y, 1.5f, 1e-3f);  // column 3
  EXPECT_FALSE(world.raycast({125.0f, 20.0f, 5.0f}, {0.0f, -1.0f, 0.0f}, 40.0f)) << "past the last column";

  Body& onQuad = world.createBody({0.0f, 3.0f, 0.0f}, kNoTurn);
  world.createShape(box({1.0f, 1.0f, 1.0f}), &onQuad);
  // Friction 0.5 holds a crate on a slope of 0.25.
  Body& onSlope = world.createBody({110.0f, 3.5f, 10.0f}, glm::angleAxis(std::atan(0.25f), glm::vec3(0, 0, 1)));
  world.createShape(box({1.0f, 1.0f, 1.0f}), &onSlope);
  for (int i = 0; i < 150; ++i) world.step(kStep);
  EXPECT_NEAR(onQuad.position().y, 1.5f, 0.03f);
  float surface = 0.25f * (onSlope.position().x - 100.0f);
  // The crate's centre is 0.5 m from the slope along the normal, which is 0.5 / cos, about 0.515
  // m, when measured straight up.
  EXPECT_NEAR(onSlope.position().y, surface + 0.5f / std::cos(std::atan(0.25f)), 0.05f);
}

TEST(SimScenery, TriggersAndOverlapsMeetMeshesAndHeightFields) {
  World world;
  auto quad = std::make_shared<TriangleMesh>();
  quad->vertices = {{-10, 0, -10}, {10, 0, -10}, {10, 0, 10}, {-10, 0, 10}};
  quad->indices = {0, 2, 1, 0, 3, 2};
  ShapeGeometry mesh;
  mesh.kind = ShapeKind::Mesh;
  mesh.mesh = quad;
  Shape& floor = world.createShape(mesh);
  auto grid = std::make_shared<HeightGrid>();
  grid->columns = 2;
  grid->rows = 2;
  grid->cellSize = {10.0f, 10.0f};
  grid->heights = {0, 0, 0, 0};
  ShapeGeometry field;
  field.kind = ShapeKind::HeightField;
  field.grid = grid;
  Shape& terrain = world.createShape(field);
  // A 2 x 2 grid is a single 10 m cell, here from x = 50 to 60 and z = 0 to 10, so the probe at
  // (55, 5) comes down on its middle.
  terrain.setPose({50.0f, 0.0f, 0.0f}, kNoTurn);

  // A sphere and a turned box, each a trigger on a body, lowered onto each surface.
  for (bool useBox : {false, true}) {
    for (float x : {0.0f, 55.0f}) {
      Body& body = world.createBody({x, 2.0f, 5.0f}, glm::angleAxis(0.6f, glm::normalize(glm::vec3(1, 1, 0))));
      body.setKinematic(true);
      Shape& volume = world.createShape(useBox ? box({0.6f, 0.6f, 0.6f}) : sphere(0.4f), &body);
      volume.setTrigger(true);
      // Negative means not touched yet. The body sinks 1 cm per step, so the height found can be
      // one centimetre low, which the sphere's 0.011 tolerance allows for. The box's lowest corner
      // is 0.3 * (0.087 + 0.913 + 0.399), about 0.42 m, below its centre.
      float touchedAt = -1.0f;
      for (float y = 2.0f; y > 0.0f && touchedAt < 0.0f; y -= 0.01f) {
        body.setPosition({x, y, 5.0f});
        world.step(kStep);
        for (const TriggerEvent& e : world.triggerEvents())
          if (e.trigger == &volume && e.other == (x > 10.0f ? &terrain : &floor)) touchedAt = y;
      }
      // The sphere touches at its radius; the turned box's lowest corner reaches lower than its half size.
      if (useBox)
        EXPECT_NEAR(touchedAt, 0.42f, 0.1f) << x;
      else
        EXPECT_NEAR(touchedAt, 0.4f, 0.011f) << x;
      world.destroyBody(body);
      world.destroyShape(volume);
    }
  }
  // The centre is 0.3 m above the floor, so a radius of 0.31 reaches it by 1 cm and 0.29 falls 1
  // cm short.
  EXPECT_EQ(world.overlapSphere({0.0f, 0.3f, 0.0f}, 0.31f), std::vector<Shape*>{&floor});
  EXPECT_TRUE(world.overlapSphere({0.0f, 0.3f, 0.0f}, 0.29f).empty());
  // This centre lies 0.2 m below the surface, so the field is also found from underneath.
  EXPECT_EQ(world.overlapSphere({55.0f, -0.2f, 5.0f}, 0.25f), std::vector<Shape*>{&terrain});
}

TEST(SimWorld, SameInputsGiveTheSameRun) {
  auto run = []() {
    World world;
    Shape& floor = world.createShape(box({40.0f, 1.0f, 40.0f}));
    floor.setPose({0.0f, -0.5f, 0.0f}, kNoTurn);
    std::vector<Body*> bodies;
    for (int i = 0; i < 12; ++i) {
      Body& b = world.createBody({0.3f * i, 1.0f + 0.7f * i, 0.1f * i},
                                 glm::angleAxis(0.3f * i, glm::normalize(glm::vec3(1, 1, 0))));
      world.createShape(box({0.6f, 0.4f, 0.8f}), &b);
      bodies.push_back(&b);
    }
    // Body 3 starts at (0.9, 3.1, 0.3), well within the 6 m radius, so the blast is part of what
    // has to repeat.
    bodies[3]->addExplosionForce(300.0f, {0.5f, 0.0f, 0.0f}, 6.0f, 0.5f, ForceMode::Impulse);
    for (int i = 0; i < 150; ++i) world.step(kStep);
    std::vector<float> state;
    for (Body* b : bodies) {
      glm::vec3 p = b->position();
      glm::quat q = b->rotation();
      state.insert(state.end(), {p.x, p.y, p.z, q.w, q.x, q.y, q.z});
    }
    return state;
  };
  // Each call builds its own world, and the floats are compared exactly, without a tolerance. Even
  // a last-digit difference after 150 steps of colliding boxes fails, and so does a NaN, which
  // never equals itself.
  EXPECT_EQ(run(), run());
}

}  // namespace
}  // namespace outrider::physics
