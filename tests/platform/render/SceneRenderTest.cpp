// Frames rendered offscreen and read back: what a player would see.

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>

#include "GlFixture.h"
#include "platform/render/MeshData.h"
#include "tests/support/TempFolder.h"

namespace outrider {
namespace {

using testing::GlTest;
using testing::near;

// Sun straight from behind the camera, even grey ambient: a face turned to the
// camera shows exactly its colour (ambient 0.4 + sun 0.6).
SceneLighting frontLight() {
  // sunDirection is the way the light travels, not where the sun stands: +z runs from the default
  // camera into the picture. Fog is off so that distance does not tint the colours.
  SceneLighting light;
  light.sunDirection = {0, 0, 1};
  light.sunColour = glm::vec3(1.0f);
  light.sunIntensity = 0.6f;
  light.ambientSky = light.ambientGround = glm::vec3(0.4f);
  light.fog = false;
  return light;
}

// One flat colour with the other fields at their defaults; tests switch on blending, double sides
// or emission afterwards.
Material plain(glm::vec4 colour) {
  Material m;
  m.colour = colour;
  return m;
}

glm::mat4 at(glm::vec3 p) { return glm::translate(glm::mat4(1.0f), p); }

// With no rotation a camera looks along +z. From the default place the front of a 2 m box at the
// origin is 4 m away.
CameraView lookingForward(glm::vec3 from = {0, 0, -5}) {
  CameraView camera;
  camera.position = from;
  camera.fieldOfView = 60.0f;
  return camera;
}

// Fixture for the scene renderer without a runtime: tests fill a RenderScene by hand. Scene items
// refer to these meshes and materials by address, so as members they outlive the scenes made in
// the test bodies.
class SceneRender : public GlTest {
 protected:
  Mesh wallMesh{shapes::box({40, 40, 0.2f})};
  Mesh boxMesh{shapes::box(glm::vec3(2.0f))};
  // Materials are arrays of one because an item takes a list, and these meshes need a single
  // entry.
  Material white[1] = {plain(glm::vec4(1.0f))};
  Material red[1] = {plain({1, 0, 0, 1})};
};

TEST_F(SceneRender, RedBoxBeforeWhiteWallIsRedAtTheCentreAndWhiteAtTheEdges) {
  RenderScene scene;
  scene.lighting = frontLight();
  scene.items.push_back({&wallMesh, white, at({0, 0, 6})});
  // The box is pushed after the wall but is nearer as well, so depth and order agree on red at the
  // centre.
  scene.items.push_back({&boxMesh, red, at({0, 0, 0})});
  const Image frame = renderFrame(scene, lookingForward());
  const int w = frame.width(), h = frame.height();
  EXPECT_TRUE(near(frame.pixel(w / 2, h / 2), {255, 0, 0}, 8));
  // A point off the centre to the lower left, still on the box, shows that the face is evenly lit
  // and not just right in the middle.
  EXPECT_TRUE(near(frame.pixel(w / 2 - 20, h / 2 + 20), {255, 0, 0}, 8));
  for (auto [x, y] : {std::pair{2, 2}, {w - 3, 2}, {2, h - 3}, {w - 3, h - 3}, {w / 2, 3}})
    EXPECT_TRUE(near(frame.pixel(x, y), {255, 255, 255}, 8)) << "at " << x << ", " << y;
}

TEST_F(SceneRender, WorldAxesAppearAsTheyShouldOnScreen) {
  // +x is to the right and +y is up for a camera looking along +z.
  RenderScene scene;
  scene.lighting = frontLight();
  scene.items.push_back({&wallMesh, white, at({0, 0, 6})});
  Mesh small{shapes::box(glm::vec3(0.6f))};
  Material blue[1] = {plain({0, 0, 1, 1})};
  scene.items.push_back({&small, red, at({2, 0, 0})});
  scene.items.push_back({&small, blue, at({0, 1.5f, 0})});
  const CameraView camera = lookingForward();
  const Image frame = renderFrame(scene, camera);
  const glm::vec2 screen(frame.width(), frame.height());
  // The pixels to probe come from the camera's own mapping, so the test also ties worldToScreen to
  // what is really drawn.
  const glm::vec3 right = camera.worldToScreen({2, 0, 0}, screen);
  const glm::vec3 up = camera.worldToScreen({0, 1.5f, 0}, screen);
  // These two limits check the mapping by itself: right of the middle for +x, and above it for +y,
  // since screen y grows downwards. Without them a picture and a mapping mirrored alike would
  // still agree.
  EXPECT_GT(right.x, screen.x * 0.6f);
  EXPECT_LT(up.y, screen.y * 0.4f);
  EXPECT_TRUE(near(frame.pixel(int(right.x), int(right.y)), {255, 0, 0}, 8));
  EXPECT_TRUE(near(frame.pixel(int(up.x), int(up.y)), {0, 0, 255}, 8));
}

TEST_F(SceneRender, BackFacesAreCulledButDoubleSidedSurfacesShowBothSides) {
  // A plane faces +y: seen from below it is culled unless double-sided.
  Mesh plane{shapes::plane({4, 4})};
  RenderScene scene;
  scene.lighting = frontLight();
  scene.items.push_back({&wallMesh, white, at({0, 0, 6})});
  Material oneSided[1] = {plain({0, 1, 0, 1})};
  Material twoSided[1] = {plain({0, 1, 0, 1})};
  twoSided[0].doubleSided = true;
  twoSided[0].lit = false;
  CameraView below = lookingForward({0, -3, 0});
  // Turning by -90 degrees about x takes the forward direction from +z to +y; the assertion below
  // stops the test if that convention changes.
  below.rotation = glm::angleAxis(glm::radians(-90.0f), glm::vec3(1, 0, 0));  // looks up (+y)
  ASSERT_NEAR(below.forward().y, 1.0f, 1e-5f);
  scene.items.push_back({&plane, oneSided, at({0, 0, 0})});
  Image frame = renderFrame(scene, below);
  // The plane's green is 255 at full light, so a value under 250 means that the sky showed through
  // the culled face.
  EXPECT_LT(frame.pixel(frame.width() / 2, frame.height() / 2).g, 250);  // sky, not the plane
  // The item refers to its materials, so pointing it at the other array is enough; mesh and
  // placement stay. That material is unlit, because the underside gets no sun and would not show
  // as pure green.
  scene.items.back().materials = twoSided;
  frame = renderFrame(scene, below);
  EXPECT_TRUE(near(frame.pixel(frame.width() / 2, frame.height() / 2), {0, 255, 0}, 8));
}

TEST_F(SceneRender, VertexAlphaBlendsOverWhatIsBehind) {
  // A skid-mark-like quad: black with vertex alpha 0.5 over the white wall.
  MeshData quad;
  // Four corners in order round the square; the two triangles share the diagonal from vertex 0 to
  // vertex 2.
  quad.positions = {{-1, -1, 0}, {-1, 1, 0}, {1, 1, 0}, {1, -1, 0}};
  quad.colours.assign(4, glm::vec4(0, 0, 0, 0.5f));
  quad.indices = {0, 1, 2, 0, 2, 3};
  Mesh mark{quad};
  // White leaves the vertex colours as they are when the two are multiplied, so black and the
  // alpha of 0.5 come from the mesh alone.
  Material alpha[1] = {plain(glm::vec4(1.0f))};
  alpha[0].blend = Blend::Alpha;
  alpha[0].doubleSided = true;
  RenderScene scene;
  scene.lighting = frontLight();
  scene.items.push_back({&wallMesh, white, at({0, 0, 6})});
  scene.items.push_back({&mark, alpha, at({0, 0, 0})});
  const Image frame = renderFrame(scene, lookingForward());
  // Half of the wall's 255 remains, about 128. An ignored vertex alpha would give 0, an undrawn
  // quad 255.
  EXPECT_TRUE(near(frame.pixel(frame.width() / 2, frame.height() / 2), {128, 128, 128}, 10));
}

TEST_F(SceneRender, TextureOffsetShiftsTheTexture) {
  // Left half black, right half white; an offset of half a turn swaps them.
  auto picture = std::make_shared<Image>(8, 8, glm::u8vec4(0, 0, 0, 255));
  for (int y = 0; y < 8; ++y)
    for (int x = 4; x < 8; ++x) picture->setPixel(x, y, {255, 255, 255, 255});
  Material textured[1] = {plain(glm::vec4(1.0f))};
  // The picture is unlit so that its black and white reach the frame without shading.
  textured[0].texture = picture;
  textured[0].lit = false;
  Mesh face{shapes::box({6, 6, 0.1f})};
  RenderScene scene;
  scene.lighting = frontLight();
  scene.items.push_back({&face, textured, at({0, 0, 0})});
  const CameraView camera = lookingForward();
  // Draws the scene afresh for each probe and reads the red value at x on the front face, which is
  // at z = -0.05, half the box's depth of 0.1.
  auto probe = [&](float x) {
    const Image frame = renderFrame(scene, camera);
    const glm::vec3 p = camera.worldToScreen({x, 0, -0.05f}, glm::vec2(frame.width(), frame.height()));
    return int(frame.pixel(int(p.x), int(p.y)).r);
  };
  const int leftBefore = probe(-1.5f), rightBefore = probe(1.5f);
  // Asks just that the two sides differ, not which one is white, so the test does not depend on
  // the direction in which the picture runs across the face.
  EXPECT_NE(leftBefore > 128, rightBefore > 128);
  // The scene's item refers to this array, so the next probe sees the change. The offset wraps
  // round: 0.75 + 0.5 = 1.25 samples at 0.25, the other half.
  textured[0].textureOffset = {0.5f, 0.0f};
  EXPECT_EQ(probe(-1.5f) > 128, rightBefore > 128);
  EXPECT_EQ(probe(1.5f) > 128, leftBefore > 128);
}

TEST_F(SceneRender, TheSunCastsShadowsOnTheGround) {
  Mesh ground{shapes::plane({60, 60})};
  Mesh pillar{shapes::box({1, 4, 1})};
  RenderScene scene;
  // Light falling at 45 degrees makes a shadow as long as the pillar is tall. The pillar reaches
  // from y = 0 to 4 and its right side is at x = 0.5, so the shadow ends at x = 4.5.
  scene.lighting.sunDirection = glm::normalize(glm::vec3(1, -1, 0));  // shadow falls towards +x
  scene.lighting.fog = false;
  scene.items.push_back({&ground, white, at({0, 0, 0})});
  scene.items.push_back({&pillar, red, at({0, 2, 0})});
  CameraView camera;
  camera.position = {0, 12, -10};
  camera.rotation = glm::angleAxis(glm::radians(45.0f), glm::vec3(1, 0, 0));  // pitched down
  const glm::vec2 screen(offscreenDisplaySize());
  // x = 2.5 is well inside the shadow, and -2.5 is its mirror image on the sunny side. Both are
  // open ground and differ in nothing but the pillar's shadow.
  const glm::vec3 shaded = camera.worldToScreen({2.5f, 0, 0}, screen);
  const glm::vec3 sunny = camera.worldToScreen({-2.5f, 0, 0}, screen);
  const Image frame = renderFrame(scene, camera);
  const int inShadow = frame.pixel(int(shaded.x), int(shaded.y)).r;
  const int inSun = frame.pixel(int(sunny.x), int(sunny.y)).r;
  // A margin of 40 levels, so that slight shading differences over the ground cannot pass for a
  // shadow.
  EXPECT_LT(inShadow, inSun - 40);
  scene.lighting.shadows = false;
  const Image unshadowed = renderFrame(scene, camera);
  // With shadows off the same spot must match the sunny one. This proves that the darkness came
  // from the shadow and not from the place itself.
  EXPECT_NEAR(unshadowed.pixel(int(shaded.x), int(shaded.y)).r, inSun, 6);
}

TEST_F(SceneRender, TheSkyIsBlueAboveShowsTheSunAndStaysBehindEverything) {
  RenderScene scene;
  // Light travelling along -z comes from a sun in the +z direction, so the disc is at the centre
  // of a level view.
  scene.lighting.sunDirection = {0, 0, -1};  // shining straight at the camera
  CameraView camera = lookingForward();
  Image frame = renderFrame(scene, camera);
  const int w = frame.width(), h = frame.height();
  const glm::u8vec4 sun = frame.pixel(w / 2, h / 2);
  EXPECT_GT(std::min({sun.r, sun.g, sun.b}), 240) << "the disc";
  // The offset grows with the frame, 12 pixels at a height of 720, to land just outside the disc
  // at any display size.
  const glm::u8vec4 beside = frame.pixel(w / 2 + h / 60, h / 2);
  EXPECT_GT(beside.b, 150) << "glow and sky just off the disc, not a dark square";
  camera.rotation = glm::angleAxis(glm::radians(-60.0f), glm::vec3(1, 0, 0));  // look up, away from the sun
  frame = renderFrame(scene, camera);
  const glm::u8vec4 high = frame.pixel(w / 2, 2), low = frame.pixel(w / 2, h - 3);
  EXPECT_GT(high.b, high.r + 60) << "deep blue towards the zenith";
  EXPECT_GT(low.r, high.r) << "paler towards the horizon";
  scene.items.push_back({&boxMesh, red, at({0, 0, 0})});
  scene.lighting.sunDisc = true;
  // Uses a fresh level camera, as the other one is still tilted up. The sun is behind the box
  // again, and a sky drawn over the scene would make the centre white instead of red.
  frame = renderFrame(scene, lookingForward());
  EXPECT_GT(frame.pixel(w / 2, h / 2).r, frame.pixel(w / 2, h / 2).b + 60) << "the box hides the sun";
}

// The dome stops just under the horizon; looking over the world's edge (or
// straight down into nothing) shows the dome's own colour there, never black
// or the last frame, and the band under the horizon keeps its shading.
TEST_F(SceneRender, UnderTheHorizonTheSkyGoesOnWithoutASeam) {
  RenderScene scene;
  scene.lighting.sunDisc = false;
  scene.lighting.skyHorizon = {0.9f, 0.9f, 0.9f};
  scene.lighting.skyGround = {0.1f, 0.1f, 0.1f};
  // The colour expected at the dome's rim: 44 percent of the way from 0.9 to 0.1 is 0.548, or
  // about 140 of 255.
  const glm::vec3 rim = glm::mix(scene.lighting.skyHorizon, scene.lighting.skyGround, 0.44f) * 255.0f;
  // Fills the previous frame with white, so that a pixel the sky leaves unpainted shows up as
  // white or black and not as the rim's 140. The name hides the fixture's white material in this
  // test.
  CameraView white = lookingForward();
  white.clear = CameraClear::SolidColour;
  white.background = {1, 1, 1, 1};
  renderFrame(scene, white);
  CameraView down = lookingForward();
  // Steep enough that the centre looks below the rim of the dome, where no part of it is drawn.
  down.rotation = glm::angleAxis(glm::radians(80.0f), glm::vec3(1, 0, 0));
  Image frame = renderFrame(scene, down);
  const int w = frame.width(), h = frame.height();
  EXPECT_TRUE(near(frame.pixel(w / 2, h / 2), glm::ivec3(rim), 6)) << "straight down: the colour at the dome's rim";
  // Looking level, the rows just under the horizon shade from the horizon's colour towards the rim's.
  frame = renderFrame(scene, lookingForward());
  // Three rows going down: 2 pixels under the horizon, an eighth of the height under it, and
  // nearly at the bottom. At a height of 720 they are rows 362, 450 and 717.
  const int horizon = frame.pixel(w / 2, h / 2 + 2).r, under = frame.pixel(w / 2, h / 2 + h / 8).r,
            bottom = frame.pixel(w / 2, h - 3).r;
  EXPECT_GT(horizon, under + 20);
  // Equal is allowed here, because both rows may already have the rim's colour.
  EXPECT_GE(under, bottom);
  EXPECT_NEAR(bottom, rim.r, 6) << "the rim is above the bottom of a level view";
}

TEST_F(SceneRender, EmissionGlowsWhateverTheLight) {
  RenderScene scene;
  scene.lighting = frontLight();
  scene.lighting.sunDirection = {0, 0, -1};  // from behind the box: its front is in its own shade
  // Without ambient light, and with the sun on the far side, no light reaches the front face. What
  // shows is the emission alone.
  scene.lighting.ambientSky = scene.lighting.ambientGround = glm::vec3(0.0f);
  Material glowing[1] = {plain({0, 0, 0, 1})};
  glowing[0].emission = {0, 1, 0};
  scene.items.push_back({&boxMesh, glowing, at({0, 0, 0})});
  const Image frame = renderFrame(scene, lookingForward());
  EXPECT_TRUE(near(frame.pixel(frame.width() / 2, frame.height() / 2), {0, 255, 0}, 4));
}

TEST_F(SceneRender, FogFadesDistantThingsIntoTheFogColour) {
  RenderScene scene;
  scene.lighting = frontLight();
  scene.lighting.fog = true;
  scene.lighting.fogColour = {0, 0, 1};
  scene.lighting.fogStart = 10;
  scene.lighting.fogEnd = 20;
  scene.items.push_back({&boxMesh, red, at({0, 0, 0})});
  // The box's face is 4 m away, nearer than the fog's start at 10, so its red is untouched.
  const Image nearFrame = renderFrame(scene, lookingForward({0, 0, -5}));
  EXPECT_TRUE(near(nearFrame.pixel(nearFrame.width() / 2, nearFrame.height() / 2), {255, 0, 0}, 8));
  // From z = -40 the face is 39 m away, beyond the fog's end at 20, and nothing of its own colour
  // may remain.
  const Image farFrame = renderFrame(scene, lookingForward({0, 0, -40}));
  EXPECT_TRUE(near(farFrame.pixel(farFrame.width() / 2, farFrame.height() / 2), {0, 0, 255}, 8));
}

TEST_F(SceneRender, CamerasDrawOnlyTheirLayersIntoTheirViewport) {
  RenderScene scene;
  scene.lighting = frontLight();
  scene.items.push_back({&wallMesh, white, at({0, 0, 6})});
  // The fourth value puts the box on layer 5; the wall keeps the default layer.
  scene.items.push_back({&boxMesh, red, at({0, 0, 0}), 5});
  CameraView left = lookingForward();
  left.viewport = {0, 0, 0.5f, 1};
  CameraView right = left;
  right.viewport = {0.5f, 0, 0.5f, 1};
  // Clears bit 5 and leaves the others set: this camera skips the box but still draws the wall.
  right.layerMask = ~(1u << 5);
  const glm::ivec2 size = offscreenDisplaySize();
  // One beginFrame, then both cameras. Starting a frame for each would not test that they share a
  // picture.
  renderer->beginFrame(size);
  renderer->drawCamera(scene, left);
  renderer->drawCamera(scene, right);
  const Image frame = renderer->readPixels();
  // A quarter of the width is the centre of the left viewport, three quarters that of the right
  // one. Both cameras stand in the same place, so the layer mask alone explains the difference.
  EXPECT_TRUE(near(frame.pixel(size.x / 4, size.y / 2), {255, 0, 0}, 8));
  EXPECT_TRUE(near(frame.pixel(size.x * 3 / 4, size.y / 2), {255, 255, 255}, 8));
}

TEST_F(SceneRender, ClearModesDecideWhatIsBehindACamerasPicture) {
  RenderScene scene;
  scene.lighting = frontLight();
  scene.items.push_back({&boxMesh, red, at({0, 0, 0})});
  const glm::ivec2 size = offscreenDisplaySize();
  const glm::ivec2 corner(3, 3), centre(size.x / 2, size.y / 2);
  CameraView first = lookingForward();
  first.clear = CameraClear::SolidColour;
  first.background = {0, 0, 1, 1};
  // A second camera drawing only a small green plate far away, over the first.
  Mesh plate{shapes::box({0.5f, 0.5f, 0.1f})};
  Material green[1] = {plain({0, 1, 0, 1})};
  green[0].lit = false;
  RenderScene overlay;
  overlay.lighting = scene.lighting;
  overlay.items.push_back({&plate, green, at({0, 0, 20})});
  // For each way of clearing, what the corner and the centre should show once both cameras have
  // drawn.
  struct Case {
    CameraClear clear;
    glm::ivec3 atCorner, atCentre;
  };
  for (Case c : {Case{CameraClear::DepthOnly, {0, 0, 255}, {0, 255, 0}},  // keeps the picture, not its depth
                 Case{CameraClear::Nothing, {0, 0, 255}, {255, 0, 0}},    // the box's depth still hides the plate
                 Case{CameraClear::SolidColour, {51, 51, 64}, {0, 255, 0}}}) {
    // The second camera sets no background of its own, so the solid colour case shows the default
    // one at the corner: 51 / 255 = 0.2 and 64 / 255 = 0.25.
    CameraView second = lookingForward();
    second.clear = c.clear;
    renderer->beginFrame(size);
    renderer->drawCamera(scene, first);
    renderer->drawCamera(overlay, second);
    const Image frame = renderer->readPixels();
    EXPECT_TRUE(near(frame.pixel(corner.x, corner.y), c.atCorner, 8)) << int(c.clear);
    EXPECT_TRUE(near(frame.pixel(centre.x, centre.y), c.atCentre, 8)) << int(c.clear);
  }
}

// The frame's clear is skipped only when a camera paints the whole view: what
// no camera covers is black, never the last frame's picture.
TEST_F(SceneRender, WhatNoCameraPaintsIsBlackNotTheLastFrame) {
  RenderScene scene;
  scene.lighting = frontLight();
  const glm::ivec2 size = offscreenDisplaySize();
  // A viewport and a way of clearing, with the colour then expected near the right edge. The first
  // two leave that edge uncovered; the third covers it but paints no colour.
  struct Case {
    const char* name;
    glm::vec4 viewport;
    CameraClear clear;
    glm::ivec3 atRightEdge;
  };
  for (Case c : {Case{"left half, solid colour", {0, 0, 0.5f, 1}, CameraClear::SolidColour, {0, 0, 0}},
                 Case{"left half, sky", {0, 0, 0.5f, 1}, CameraClear::Sky, {0, 0, 0}},
                 Case{"whole view, depth only", {0, 0, 1, 1}, CameraClear::DepthOnly, {0, 0, 0}},
                 Case{"whole view, solid colour", {0, 0, 1, 1}, CameraClear::SolidColour, {0, 255, 0}}}) {
    // A fully white frame comes before each case, so a leftover picture would read 255 where black
    // is expected. The name hides the fixture's material here too.
    CameraView white = lookingForward();
    white.clear = CameraClear::SolidColour;
    white.background = {1, 1, 1, 1};
    renderFrame(scene, white);
    CameraView camera = lookingForward();
    camera.viewport = c.viewport;
    camera.clear = c.clear;
    // Green is neither black nor the earlier white, so the last case proves that the camera itself
    // painted the edge.
    camera.background = {0, 1, 0, 1};
    renderer->beginFrame(size);
    renderer->drawCamera(scene, camera);
    renderer->finishScene();
    const Image frame = renderer->readPixels();
    EXPECT_TRUE(near(frame.pixel(size.x - 3, size.y / 2), c.atRightEdge, 8)) << c.name;
  }
}

TEST_F(SceneRender, MeshesChangedAtRunTimeAreRedrawn) {
  // Starts without vertices. An item with an empty mesh must be accepted and draw nothing, which
  // the first check sees as the bare wall.
  Mesh dynamic;
  Material green[1] = {plain({0, 1, 0, 1})};
  green[0].lit = false;
  green[0].doubleSided = true;
  RenderScene scene;
  scene.lighting = frontLight();
  scene.items.push_back({&wallMesh, white, at({0, 0, 6})});
  scene.items.push_back({&dynamic, green, at({0, 0, 0})});
  const CameraView camera = lookingForward();
  Image frame = renderFrame(scene, camera);
  EXPECT_TRUE(near(frame.pixel(frame.width() / 2, frame.height() / 2), {255, 255, 255}, 8));
  MeshData quad;
  quad.positions = {{-1, -1, 0}, {-1, 1, 0}, {1, 1, 0}, {1, -1, 0}};
  quad.indices = {0, 1, 2, 0, 2, 3};
  // Replaces the contents of a mesh that the scene already refers to and that has been drawn once,
  // so the renderer has to notice the change and send the new data.
  dynamic.set(quad);
  frame = renderFrame(scene, camera);
  EXPECT_TRUE(near(frame.pixel(frame.width() / 2, frame.height() / 2), {0, 255, 0}, 8));
  // Indices past the vertices are dropped rather than read out of bounds.
  quad.indices = {0, 1, 7};
  dynamic.set(quad);
  frame = renderFrame(scene, camera);
  EXPECT_TRUE(near(frame.pixel(frame.width() / 2, frame.height() / 2), {255, 255, 255}, 8));
}

TEST_F(SceneRender, ParticlesBrightenWhatIsBehindThem) {
  RenderScene scene;
  scene.lighting = frontLight();
  // Neither ambient light nor sun, so the wall's unlit 0.2 is the one known brightness under the
  // particles: 0.2 * 255 = 51.
  scene.lighting.ambientSky = scene.lighting.ambientGround = glm::vec3(0.0f);
  scene.lighting.sunIntensity = 0.0f;
  Material dark[1] = {plain({0.2f, 0.2f, 0.2f, 1})};
  dark[0].lit = false;
  scene.items.push_back({&wallMesh, dark, at({0, 0, 6})});
  ParticleSettings settings;
  settings.emissionRate = 0;
  // A burst of 20 at time 0 in place of a steady rate makes the number of particles exact.
  settings.bursts = {{0.0f, 20}};
  // No speed and a point to start from keep the particles stacked at the origin, in the middle of
  // the picture.
  settings.speed = {0, 0};
  settings.shape = EmitShape::Point;
  settings.size = {2, 2};
  // Five seconds is far longer than the single step of 0.016 s below, so none dies before the
  // frame is drawn.
  settings.lifetime = {5, 5};
  settings.startColour = {1, 0.5f, 0, 1};
  settings.endColour = {1, 0.5f, 0, 1};
  ParticleSystem sparks(settings);
  // The burst is released by updating, not by constructing, so one step has to come before the
  // count and the drawing.
  sparks.update(0.016f, glm::mat4(1.0f));
  ASSERT_EQ(sparks.particleCount(), 20u);
  scene.particles.push_back({&sparks, glm::mat4(1.0f)});
  const Image frame = renderFrame(scene, lookingForward());
  const glm::u8vec4 centre = frame.pixel(frame.width() / 2, frame.height() / 2);
  // Twenty layers adding up drive red to its limit of 255. Green gets half as much from each
  // particle and blue nothing, which is why green has to end clearly above blue.
  EXPECT_EQ(centre.r, 255);
  EXPECT_GT(centre.g, centre.b + 40);
  // The corner is outside the particles' 2 m and keeps the wall's 51, so the brightening stays
  // where they are.
  EXPECT_TRUE(near(frame.pixel(3, 3), {51, 51, 51}, 6));
  EXPECT_EQ(renderer->stats().particles, 20);
}

TEST_F(SceneRender, AScreenshotIsAPngOfTheFrame) {
  RenderScene scene;
  scene.lighting = frontLight();
  scene.items.push_back({&wallMesh, white, at({0, 0, 6})});
  scene.items.push_back({&boxMesh, red, at({0, 0, 0})});
  const Image frame = renderFrame(scene, lookingForward());
  const testing::TempFolder folder("outrider-screenshot-");
  const std::string path = folder.file("render_screenshot.png");
  std::string error;
  ASSERT_TRUE(frame.savePng(path, &error)) << error;
  EXPECT_GT(std::filesystem::file_size(path), 100u);
  // Opened in binary mode, so that no platform translates the bytes of the header.
  std::FILE* f = std::fopen(path.c_str(), "rb");
  ASSERT_TRUE(f);
  unsigned char magic[8] = {};
  EXPECT_EQ(std::fread(magic, 1, 8, f), 8u);
  std::fclose(f);
  // A PNG file starts with an eight-byte signature whose second to fourth bytes are the letters
  // PNG.
  EXPECT_EQ(magic[1], 'P');
  EXPECT_EQ(magic[2], 'N');
  EXPECT_EQ(magic[3], 'G');
  // The folder does not exist, so saving must return false, and the message must name the path to
  // tell the user which file failed.
  EXPECT_FALSE(frame.savePng("/nonexistent-folder/x.png", &error));
  EXPECT_NE(error.find("/nonexistent-folder/x.png"), std::string::npos);
}

}  // namespace
}  // namespace outrider
