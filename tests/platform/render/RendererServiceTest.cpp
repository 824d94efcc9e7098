// The renderer service drawing scenes made of components, offscreen.

#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>

#include "GlFixture.h"
#include "RuntimeFixture.h"
#include "platform/core/SceneObject.h"
#include "platform/render/Camera.h"
#include "platform/render/DynamicMesh.h"
#include "platform/render/MeshView.h"
#include "platform/render/RenderOverlay.h"
#include "platform/render/Renderer.h"
#include "platform/render/Terrain.h"
#include "tests/support/TempFolder.h"

namespace outrider {
namespace {

using testing::near;
using testing::offscreenDisplay;

// A red box 5 m in front of the camera, a white wall behind it, lit from the camera.
constexpr const char* kBoxBeforeWall = R"({"objects": [
  {"name": "Sun", "rotation": [0, 0, 0], "components": [{"type": "SunLight", "colour": [1, 1, 1], "intensity": 0.6}]},
  {"name": "Air", "components": [{"type": "Atmosphere", "ambientSky": [0.4, 0.4, 0.4], "ambientGround": [0.4, 0.4, 0.4],
                                  "fog": false}]},
  {"name": "Main Camera", "tag": "MainCamera", "position": [0, 0, -5], "components": [{"type": "Camera"}]},
  {"name": "Side Camera", "position": [-30, 0, 0], "rotation": [0, 90, 0], "components": [{"type": "Camera", "depth": -1}]},
  {"name": "Wall", "position": [0, 0, 6], "components": [{"type": "MeshView", "size": [60, 60, 0.2]}]},
  {"name": "Box", "components": [{"type": "MeshView", "size": [2, 2, 2], "materials": [{"colour": [1, 0, 0, 1]}]}]}
]})";

// Fixture for scenes loaded as JSON into a real runtime. A test loads a scene, captures a frame
// and checks single pixels; the display is attached before the test body runs and detached after
// it.
class RendererService : public testing::RuntimeTest {
 protected:
  void SetUp() override {
    RuntimeTest::SetUp();
    // The display is lent by address, so the fixture takes it back in TearDown instead of leaving
    // the renderer holding it.
    renderer().setDisplay(&offscreenDisplay());
  }
  void TearDown() override {
    // Detach first: renderer() looks the service up in the runtime, which the base TearDown is
    // about to take apart.
    renderer().setDisplay(nullptr);
    RuntimeTest::TearDown();
  }
  Renderer& renderer() { return runtime().service<Renderer>(); }
  // Draws and reads back one frame. A failure is recorded with the renderer's own message but does
  // not stop the test; the caller then gets an empty Image, so a test that cannot go on without
  // pixels checks empty() itself.
  Image capture() {
    std::string error;
    auto frame = renderer().captureFrame(&error);
    EXPECT_TRUE(frame) << error;
    return frame ? *frame : Image();
  }
};

TEST_F(RendererService, ARedBoxBeforeAWhiteWallFromSceneData) {
  load(kBoxBeforeWall);
  // The side camera draws first (lower depth); the main camera then covers it.
  frames(1);
  const Image frame = capture();
  ASSERT_FALSE(frame.empty());
  const int w = frame.width(), h = frame.height();
  // The box's front face squarely meets the light: ambient 0.4 plus sun 0.6 gives 1.0, so red
  // comes out at its full 255. The tolerance of 8 leaves room for rounding.
  EXPECT_TRUE(near(frame.pixel(w / 2, h / 2), {255, 0, 0}, 8));
  // The corners, two pixels in from the border, look past the box to the wall, which the same sum
  // of 0.4 + 0.6 brings to full white.
  for (auto [x, y] : {std::pair{2, 2}, {w - 3, 2}, {2, h - 3}, {w - 3, h - 3}})
    EXPECT_TRUE(near(frame.pixel(x, y), {255, 255, 255}, 8)) << x << ", " << y;
}

TEST_F(RendererService, SwitchingTheMainCameraOffShowsTheOtherOne) {
  load(kBoxBeforeWall);
  // The tagged camera is the main one while it is enabled. The untagged side camera takes its
  // place as soon as it is switched off, without a frame in between.
  EXPECT_EQ(renderer().mainCamera(), &on<Camera>("Main Camera"));
  on<Camera>("Main Camera").setEnabled(false);
  EXPECT_EQ(renderer().mainCamera(), &on<Camera>("Side Camera"));
  const Image frame = capture();
  // From the side the box's left face is shaded by the sun (coming along +z), and
  // the wall is seen edge-on far away: the centre is the box, dark red.
  const glm::u8vec4 centre = frame.pixel(frame.width() / 2, frame.height() / 2);
  // The sun runs parallel to the face seen here and adds nothing to it, which leaves the ambient
  // light: 0.4 * 255 = 102, well inside 60 to 200. Full sunlight would give 255 and fail the upper
  // limit.
  EXPECT_GT(centre.r, 60);
  EXPECT_LT(centre.r, 200);
  EXPECT_LT(centre.g, 20);
  // Hiding the object takes its camera out just as disabling the component did for the other one,
  // so no candidate is left.
  on<Camera>("Side Camera").object().setShown(false);
  EXPECT_EQ(renderer().mainCamera(), nullptr);
  const Image none = capture();
  // The tolerance is 0 here because nothing is lit or blended: an uncovered frame has to be
  // exactly black.
  EXPECT_TRUE(near(none.pixel(none.width() / 2, none.height() / 2), {0, 0, 0}, 0)) << "no camera: black";
}

TEST_F(RendererService, MaterialsAndRenderersChangedAtRunTimeShowAtOnce) {
  load(kBoxBeforeWall);
  auto& box = on<MeshView>("Box");
  Material blue;
  blue.colour = {0, 0, 1, 1};
  box.setMaterial(0, blue);
  Image frame = capture();
  EXPECT_TRUE(near(frame.pixel(frame.width() / 2, frame.height() / 2), {0, 0, 255}, 8));
  // A second material on a one-part shape draws over the first (a platform's
  // accent colour set at run time through material index 1).
  Material yellow;
  yellow.colour = {1, 1, 0, 1};
  // Index 1 is one past the single material the scene file gave the box, so setMaterial has to
  // lengthen the list. The box still has one part, and the later material wins at the centre.
  box.setMaterial(1, yellow);
  frame = capture();
  EXPECT_TRUE(near(frame.pixel(frame.width() / 2, frame.height() / 2), {255, 255, 0}, 8));
  // This writes into the component's list directly, with no setter to announce the change. The
  // next frame must show it all the same, so the renderer may not rely on setMaterial alone to
  // learn of new colours.
  box.materials[1].colour = {0, 1, 0, 1};
  frame = capture();
  EXPECT_TRUE(near(frame.pixel(frame.width() / 2, frame.height() / 2), {0, 255, 0}, 8));
  box.setEnabled(false);
  frame = capture();
  // With the box disabled the same centre pixel falls through to the wall behind it.
  EXPECT_TRUE(near(frame.pixel(frame.width() / 2, frame.height() / 2), {255, 255, 255}, 8));
}

TEST_F(RendererService, ADynamicMeshIsDrawnByTheMeshViewBesideIt) {
  load(kBoxBeforeWall);
  // The box has to go so that the half-transparent quad lies over the white wall; over the red box
  // the blend would have no green or blue.
  on<MeshView>("Box").setEnabled(false);
  SceneObject& marks = runtime().createObject("Marks");
  auto& holder = marks.addComponent<DynamicMesh>();
  auto& drawer = marks.addComponent<MeshView>();
  // With the shape None the view has no geometry of its own and uses the mesh of the DynamicMesh
  // on the same object.
  drawer.shape = MeshShape::None;
  drawer.material().colour = {0, 0, 0, 1};
  drawer.material().blend = Blend::Alpha;
  drawer.material().doubleSided = true;
  // The holder exists but its mesh has not been made yet, so the view must report null here and
  // not an empty mesh.
  EXPECT_EQ(drawer.mesh(), nullptr);
  Mesh& mesh = holder.ensureMesh();
  mesh.setVertices({{-1, -1, 0}, {-1, 1, 0}, {1, -1, 0}, {1, 1, 0}});
  // One colour for each of the four vertices: black at alpha 0.5.
  mesh.setColours(std::vector<glm::vec4>(4, glm::vec4(0, 0, 0, 0.5f)));
  // Two triangles share the diagonal between vertices 1 and 2 and together fill the 2 m square.
  mesh.setTriangles({0, 2, 1, 2, 3, 1});
  // The address is compared, not the contents: the view draws the holder's very mesh, so later
  // edits to it need no copying over.
  EXPECT_EQ(drawer.mesh(), &mesh);
  const Image frame = capture();
  // Half of black over half of white: 0.5 * 0 + 0.5 * 255 is about 128 in each channel.
  EXPECT_TRUE(near(frame.pixel(frame.width() / 2, frame.height() / 2), {128, 128, 128}, 10));
}

// A green square of 20 by 20 pixels in the middle of the screen, reaching 10 pixels to either side
// of the centre. It counts its draws so that a test can tell whether it is still registered.
struct ScreenSquare : RenderOverlay {
  void drawOnScreen(Renderer& renderer) override {
    Batch2D batch;
    const glm::vec2 s(renderer.screenSize());
    batch.rect({s.x / 2 - 10, s.y / 2 - 10, 20, 20}, {0, 1, 0, 1});
    renderer.drawBatch(batch, renderer.screenTransform());
    ++calls;
  }
  int calls = 0;
};

TEST_F(RendererService, OverlaysDrawOverTheScene) {
  load(kBoxBeforeWall);
  ScreenSquare square;
  renderer().addOverlay(square);
  Image frame = capture();
  EXPECT_TRUE(near(frame.pixel(frame.width() / 2, frame.height() / 2), {0, 255, 0}, 4));
  // 15 pixels from the centre is outside the square's 10 but still on the box, so the scene must
  // show unchanged around the overlay.
  EXPECT_TRUE(near(frame.pixel(frame.width() / 2 + 15, frame.height() / 2), {255, 0, 0}, 8));
  renderer().removeOverlay(square);
  frame = capture();
  // Two frames were captured, one before and one after the removal, so a count of 1 proves both
  // that a capture calls the overlay once and that removal takes effect.
  EXPECT_EQ(square.calls, 1);
}

// A 1 m square of 2D drawing placed in the world at the origin, facing the camera.
struct WorldSquare : RenderOverlay {
  // Draws with the given camera's matrix, so the square is placed in metres. The box's front face
  // is at z = -1; at -1.1 the square stands 0.1 m nearer to the camera and wins the depth
  // comparison.
  void drawInWorld(Renderer& renderer, const Camera& camera) override {
    Batch2D batch;
    batch.rect({-0.5f, -0.5f, 1, 1}, {0, 1, 0, 1});
    // Batch y runs down; flip it so the square is upright in the world.
    const glm::mat4 placement = glm::translate(glm::mat4(1.0f), glm::vec3(0, 0, -1.1f)) *
                                glm::scale(glm::mat4(1.0f), glm::vec3(1, -1, 1));
    // The matrices apply from the right: flip, then move, then project. The batch point (0.5, 0.5)
    // becomes (0.5, -0.5, -1.1) in the world. The closing true is passed for drawing in the world,
    // where the scene's depth must count; the screen square leaves it out.
    renderer.drawBatch(batch, camera.viewProjection() * placement, true);
  }
};

TEST_F(RendererService, WorldPlacedDrawingStaysInItsCamerasViewportAndBehindNearerThings) {
  load(kBoxBeforeWall);
  // The side camera would otherwise paint the left half too, and the check for black there would
  // fail.
  on<Camera>("Side Camera").object().setShown(false);
  // The viewport is x, y, width and height as fractions of the screen, here the right half. Its
  // centre is at three quarters of the width: pixel 960 of 1280.
  on<Camera>("Main Camera").viewport = {0.5f, 0, 0.5f, 1};
  WorldSquare square;
  renderer().addOverlay(square);
  Image frame = capture();
  const int w = frame.width(), h = frame.height();
  EXPECT_TRUE(near(frame.pixel(w * 3 / 4, h / 2), {0, 255, 0}, 4)) << "centre of the right half";
  EXPECT_TRUE(near(frame.pixel(w / 4, h / 2), {0, 0, 0}, 0)) << "the left half is not drawn";
  // Pushed behind the box (z = 0 is the box centre; its front face is at -1).
  struct Hidden : WorldSquare {
    // At z = 2 the square is between the box's back face at 1 and the wall's front at 5.9, so a
    // depth test hides it and a plain drawing order would not.
    void drawInWorld(Renderer& renderer, const Camera& camera) override {
      Batch2D batch;
      batch.rect({-0.5f, -0.5f, 1, 1}, {0, 1, 0, 1});
      renderer.drawBatch(batch, camera.viewProjection() * glm::translate(glm::mat4(1.0f), glm::vec3(0, 0, 2)), true);
    }
  } hidden;
  // The first square must leave before the second is tried, since it would go on painting the same
  // pixel green from in front of the box.
  renderer().removeOverlay(square);
  renderer().addOverlay(hidden);
  frame = capture();
  EXPECT_TRUE(near(frame.pixel(w * 3 / 4, h / 2), {255, 0, 0}, 8)) << "the box hides it";
  // The overlay is a local object registered by reference, so it is taken out before its scope
  // ends.
  renderer().removeOverlay(hidden);
}

TEST_F(RendererService, ScreenshotsAreWrittenAndHeadlessRunsDrawNothing) {
  load(kBoxBeforeWall);
  const std::string path = (root_ / "shot.png").string();
  std::string error;
  EXPECT_TRUE(renderer().saveScreenshot(path, &error)) << error;
  EXPECT_TRUE(std::filesystem::exists(path));

  // Dropping the display in mid-test turns this into a headless run. TearDown passes nullptr
  // again, so detaching twice has to be harmless.
  renderer().setDisplay(nullptr);
  EXPECT_FALSE(renderer().hasGraphics());
  // Without a display the screen still has a size, 1280 by 720 until one is set, so that layout
  // code can work in headless runs.
  EXPECT_EQ(renderer().screenSize(), glm::ivec2(1280, 720));
  renderer().setScreenSize({2400, 1080});
  EXPECT_EQ(renderer().screenSize(), glm::ivec2(2400, 1080));
  frames(3);  // renders nothing, touches no GL
  EXPECT_FALSE(renderer().saveScreenshot((root_ / "none.png").string(), &error));
  EXPECT_FALSE(error.empty());
  // A refused screenshot must not leave an empty or partial file behind.
  EXPECT_FALSE(std::filesystem::exists(root_ / "none.png"));
}

TEST_F(RendererService, RoundShapesSmallOnScreenAreDrawnWithFewerFacets) {
  load(R"({"objects": [
    {"name": "Main Camera", "position": [0, 0, -5], "components": [{"type": "Camera"}]},
    {"name": "Ball", "components": [{"type": "MeshView", "shape": "sphere", "segments": 16}]}]})");
  auto& ball = on<MeshView>("Ball");
  ASSERT_NE(ball.coarseMesh(), nullptr);
  // The coarse mesh is a second version of the same shape with fewer triangles; the counts below
  // tell which of the two was drawn.
  EXPECT_LT(ball.coarseMesh()->data().triangleCount(), ball.mesh()->data().triangleCount());
  capture();
  const int nearTriangles = renderer().stats().triangles;
  // The ball is the only thing in the scene with a mesh, so the frame's triangle count can be
  // compared exactly with that of one mesh.
  EXPECT_EQ(size_t(nearTriangles), ball.mesh()->data().triangleCount());
  // The distance from the camera grows from 5 m to 205 m, so the ball appears about 41 times
  // smaller.
  ball.transform().setPosition({0, 0, 200});
  capture();
  EXPECT_EQ(size_t(renderer().stats().triangles), ball.coarseMesh()->data().triangleCount());
  ball.shape = MeshShape::Box;
  // The answer follows the current shape: changing it to a box makes the coarse mesh go away on
  // the same component.
  EXPECT_EQ(ball.coarseMesh(), nullptr) << "nothing to take away from a box";
}

TEST_F(RendererService, ViewsOfOneLookShareOneDrawWhateverTheirSizes) {
  load(R"({"objects": [
    {"name": "Main Camera", "position": [0, 2, -12], "components": [{"type": "Camera", "clearMode": "colour"}]},
    {"name": "Crate", "components": [{"type": "MeshView"}]}]})");
  capture();
  // The cost of one box is measured and not written as a number, so the checks below compare with
  // it whatever the passes add up to.
  const int oneBox = renderer().stats().drawCalls;  // the sun's shadow pass and the camera's
  auto add = [&](const std::string& name, MeshShape shape, glm::vec3 size, glm::vec3 at, glm::vec4 colour) {
    SceneObject& object = runtime().createObject(name);
    object.transform().setPosition(at);
    auto& view = object.addComponent<MeshView>();
    view.shape = shape;
    view.size = size;
    view.material().colour = colour;
    view.segments = 6;  // so far and near ones are drawn with the same facets
  };
  add("Plank", MeshShape::Box, {4, 0.3f, 1}, {3, 0, 0}, {0, 0, 1, 1});
  add("Slab", MeshShape::Box, {2, 2, 0.2f}, {-3, 0, 0}, {1, 1, 0, 1});
  capture();
  // The sizes differ, yet the boxes can share a draw because size, like colour, is data of the
  // instance and the unit box is common to them.
  EXPECT_EQ(renderer().stats().drawCalls, oneBox) << "three boxes, three sizes, colours per instance";
  add("Small cone", MeshShape::Cone, {1, 2, 1}, {0, 0, 3}, {1, 1, 1, 1});
  add("Big cone", MeshShape::Cone, {3, 5, 3}, {4, 0, 6}, {1, 0, 0, 1});
  capture();
  // A second shape needs a second mesh and so one more draw per pass: with 2 draws for the box,
  // the cones bring the total to 4.
  EXPECT_EQ(renderer().stats().drawCalls, oneBox * 2) << "the cones share one draw in each pass too";
}

// A sun at a slant and shapes turned every way, drawn once as stretched unit
// meshes and once as meshes built at their sizes.
constexpr const char* kStretchedShapes = R"({"objects": [
  {"name": "Sun", "rotation": [40, 30, 0], "components": [{"type": "SunLight"}]},
  {"name": "Air", "components": [{"type": "Atmosphere", "fog": false}]},
  {"name": "Main Camera", "position": [0, 3, -12], "rotation": [10, 0, 0],
   "components": [{"type": "Camera", "clearMode": "colour"}]},
  {"name": "Plank", "position": [-3, 0, 0], "rotation": [0, 30, 0],
   "components": [{"type": "MeshView", "size": [5, 0.6, 1.2]}]},
  {"name": "Cone", "position": [2, 0.5, 0], "rotation": [20, 0, 30],
   "components": [{"type": "MeshView", "shape": "cone", "size": [2, 4, 2], "segments": 6}]},
  {"name": "Ball", "position": [0, 2.5, 2], "components": [{"type": "MeshView", "shape": "sphere", "size": [1.5, 1, 1],
   "segments": 6}]},
  {"name": "Drum", "position": [4, 3, 3], "rotation": [70, 0, 0],
   "components": [{"type": "MeshView", "shape": "cylinder", "size": [2, 0.5, 2], "segments": 6}]},
  {"name": "Sheet", "position": [0, -1.5, 0], "components": [{"type": "MeshView", "size": [12, 0, 8]}]},
  {"name": "Squash", "position": [-4, 3, 2], "scale": [1, 3, 1], "children": [
    {"name": "Leaning", "rotation": [0, 0, 45], "components": [{"type": "MeshView"}]}]}
]})";

TEST_F(RendererService, StretchedShapesAreLitAsIfBuiltAtTheirSize) {
  // The scene mixes turned, flattened and very unequal sizes. The leaning box under a parent
  // scaled 1, 3, 1 is even sheared, which is where normals turned without regard to the stretch
  // would go wrong.
  load(kStretchedShapes);
  const Image stretched = capture();
  // Gives each view a mesh built from its own shape, size, segments and inner ratio. The outlines
  // should stay as they were, while size is now in the vertices and no longer a stretch at draw
  // time.
  for (MeshView* view : runtime().componentsOf<MeshView>())
    view->setMesh(shapeMesh(view->shape, view->size, view->segments, view->innerRatio));
  const Image built = capture();
  ASSERT_EQ(stretched.width(), built.width());
  int lit = 0, differing = 0;
  for (int y = 0; y < built.height(); ++y)
    for (int x = 0; x < built.width(); ++x) {
      const glm::u8vec4 a = stretched.pixel(x, y), b = built.pixel(x, y);
      lit += b.r + b.g + b.b > 30;
      // A pixel counts as different when a channel is more than 3 off; the bool adds 0 or 1.
      differing += !near(a, {b.r, b.g, b.b}, 3);
    }
  EXPECT_GT(lit, built.width() * built.height() / 4) << "the shapes fill the view";
  // Rounding may move an edge pixel; a wrong light or a lost shape moves whole faces.
  EXPECT_LT(differing, 20);
  // Three rows above the bottom edge the view falls on the sheet, whose height is 0. Normals scale
  // by the reciprocal of a stretch, and 0 has none, so this size needs care of its own.
  const glm::u8vec4 sheet = built.pixel(built.width() / 2, built.height() - 3);
  EXPECT_TRUE(near(stretched.pixel(stretched.width() / 2, stretched.height() - 3), {sheet.r, sheet.g, sheet.b}, 3))
      << "a box without height is lit, not left without normals";
  EXPECT_GT(sheet.r + sheet.g + sheet.b, 150);
}

TEST_F(RendererService, AStretchedBoxIsCulledByItsOwnSides) {
  // A 40 m plank 25 m behind the camera is out of view; a sphere round it that
  // took its longest side for every side would reach into the view.
  load(R"({"objects": [
    {"name": "Main Camera", "components": [{"type": "Camera", "clearMode": "colour"}]},
    {"name": "Behind", "position": [0, 0, -25], "components": [{"type": "MeshView", "size": [40, 0.2, 0.2]}]},
    {"name": "Reaching in", "position": [-22, 0, 10], "components": [{"type": "MeshView", "size": [40, 0.4, 0.4],
     "materials": [{"colour": [1, 1, 0, 1], "lit": false}]}]}]})");
  const Image frame = capture();
  // The plank's own half-diagonal is about 20 m, so its sphere ends near z = -5, behind the
  // camera. With 40 m on all three axes it would be 34.6 m and reach z = 9.6, in view, and the
  // count would be 0.
  EXPECT_EQ(renderer().stats().culled, 1);
  // Its centre is far out to the left; its end is in view.
  const glm::vec3 end = on<Camera>("Main Camera").worldToScreenPoint({-3, 0, 10});
  EXPECT_TRUE(near(frame.pixel(int(end.x), int(end.y)), {255, 255, 0}, 8));
}

TEST_F(RendererService, CamerasMapWorldPointsToTheScreen) {
  load(kBoxBeforeWall);
  const auto& camera = on<Camera>("Main Camera");
  const glm::vec2 screen(renderer().screenSize());
  const glm::vec3 centre = camera.worldToScreenPoint({0, 0, 0});
  EXPECT_NEAR(centre.x, screen.x / 2, 0.01f);
  EXPECT_NEAR(centre.y, screen.y / 2, 0.01f);
  // The third component is the distance along the view in metres, not a depth buffer value: from z
  // = -5 to the origin is 5.
  EXPECT_NEAR(centre.z, 5.0f, 1e-4f);
  EXPECT_LT(camera.worldToScreenPoint({0, 0, -10}).z, 0.0f) << "behind the camera";
  // The way back: the pixel of the origin must give the direction straight ahead, of length 1.
  const glm::vec3 ray = camera.screenPointToRay(glm::vec2(centre));
  EXPECT_NEAR(ray.z, 1.0f, 1e-4f);
  const glm::vec3 corner = camera.screenPointToRay({0, 0});
  // Pixel (0, 0) is the top-left corner, so its ray leans left and up although screen y grows
  // downwards.
  EXPECT_LT(corner.x, 0.0f);
  EXPECT_GT(corner.y, 0.0f);
}

TEST_F(RendererService, TerrainFollowsItsHeightFunction) {
  load(R"({"objects": [{"name": "Ground", "position": [10, 2, 0], "components": [{"type": "Terrain",
    "size": [100, 100], "cells": 20, "height": 5, "flatRadius": 30}]}]})");
  const auto& ground = on<Terrain>("Ground");
  // World x = 10 is the object's own position, thus the middle of the flat circle: local height 0
  // plus the object's y of 2.
  EXPECT_FLOAT_EQ(ground.heightAt({10, 0, 0}), 2.0f) << "flat at the centre";
  const Mesh& mesh = ground.mesh();
  ASSERT_GT(mesh.data().positions.size(), 0u);
  float spread = 0.0f;
  for (const auto& p : mesh.data().positions) {
    // Vertices are in the terrain's local space, so they are compared with localHeight and the
    // object's offset of (10, 2, 0) stays out of it.
    EXPECT_NEAR(p.y, ground.localHeight(p.x, p.z), 1e-4f);
    spread = std::max(spread, std::abs(p.y));
  }
  // Both limits matter: above 1 there are real hills outside the flat radius, and none exceeds the
  // height of 5 from the scene data.
  EXPECT_GT(spread, 1.0f);
  EXPECT_LE(spread, 5.0f);
  EXPECT_NEAR(mesh.bounds().extents().x, 50.0f, 1e-3f);
  // Drawn as patches that together are the whole, its flat centre in fewer faces.
  const auto& patches = ground.patches();
  EXPECT_EQ(patches.size(), 4u) << "20 cells: two patches a side";
  size_t triangles = 0;
  float area = 0.0f;
  for (const auto& patch : patches) {
    const MeshData& data = patch->data();
    triangles += data.triangleCount();
    // Patch vertices keep the terrain's local coordinates, not their own, so the same height
    // function fits them.
    for (const auto& p : data.positions) EXPECT_NEAR(p.y, ground.localHeight(p.x, p.z), 1e-4f);
    for (size_t t = 0; t < data.indices.size(); t += 3) {
      const glm::vec3 a = data.positions[data.indices[t]];
      // Half the y of the cross product is the triangle's area seen from above, whatever its
      // slope. It is signed, so a triangle facing down would subtract. A 5 m cell gives 2 * 12.5 =
      // 25, and 400 cells give 10000.
      area += 0.5f * glm::cross(data.positions[data.indices[t + 1]] - a, data.positions[data.indices[t + 2]] - a).y;
    }
  }
  EXPECT_LT(triangles, mesh.data().triangleCount());
  // A hole or an overlap between patches would show up in this sum, even though merged faces
  // change the number of triangles.
  EXPECT_NEAR(area, 100.0f * 100.0f, 1.0f);
  // The first patch holds the low x edge and the last the high z edge. They must match the whole
  // mesh exactly, as merging may not pull in the border.
  EXPECT_EQ(patches.front()->bounds().min.x, mesh.bounds().min.x);
  EXPECT_EQ(patches.back()->bounds().max.z, mesh.bounds().max.z);
}

}  // namespace
}  // namespace outrider

namespace outrider {
namespace {

// Has no runtime of its own, unlike the fixture above, because its test needs one that reads
// scenes from the source tree.
class ShowcaseScene : public ::testing::Test {};

TEST_F(ShowcaseScene, LoadsAndShowsSkyAboveGroundWithShadows) {
  // The scene file also serves as an example of every rendering component's data.
  const testing::TempFolder data("outrider-render-showcase-");
  // The scene comes from the assets folder beside the tests, while the temporary folder serves as
  // the second path. That folder is declared first and so outlives the runtime.
  Runtime runtime(RuntimeConfig{std::filesystem::path(OUTRIDER_SOURCE_DIR) / "tests/platform/render/assets",
                                data.path(), 1, true});
  runtime.loadScene("RenderShowcase");
  Renderer& renderer = runtime.service<Renderer>();
  renderer.setDisplay(&offscreenDisplay());
  // Half a second of game time, so that the emitters have particles in the air when they are
  // counted below.
  for (int i = 0; i < 30; ++i) runtime.frame(1.0f / 60.0f);
  std::string error;
  auto frame = renderer.captureFrame(&error);
  ASSERT_TRUE(frame) << error;
  const int w = frame->width(), h = frame->height();
  const glm::u8vec4 sky = frame->pixel(w / 2, 2), ground = frame->pixel(w / 2, h - 3);
  EXPECT_GT(sky.b, sky.r + 30) << "blue sky at the top";
  EXPECT_GT(ground.g, ground.b + 30) << "green ground at the bottom";
  EXPECT_GT(renderer.stats().particles, 0);
  // The crate's shadow falls on the ground beside it: darker than open ground.
  const auto& camera = *renderer.mainCamera();
  const glm::vec3 crate = runtime.findByName("Crate")->transform().position();
  const auto& terrain = *runtime.findByName("Ground")->find<Terrain>();
  const glm::vec3 sun = runtime.findByName("Sun")->transform().forward();
  glm::vec3 shadowSpot = crate - sun * (1.0f / -sun.y);  // the crate's centre, 1 m up, projected down
  shadowSpot.y = terrain.heightAt(shadowSpot);
  glm::vec3 open = shadowSpot + glm::vec3(0, 0, -4);
  open.y = terrain.heightAt(open);
  const glm::vec3 a = camera.worldToScreenPoint(shadowSpot), b = camera.worldToScreenPoint(open);
  ASSERT_GT(a.z, 0.0f);
  EXPECT_LT(frame->pixel(int(a.x), int(a.y)).g + 30, frame->pixel(int(b.x), int(b.y)).g);
  // This fixture has no TearDown to detach the display, so the test does it while the runtime
  // still exists.
  renderer.setDisplay(nullptr);
}

}  // namespace
}  // namespace outrider
