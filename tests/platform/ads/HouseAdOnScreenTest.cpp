// The house advert as the player sees it: drawn by the runtime's renderer over
// a scene, and gone again once closed.

#include <gtest/gtest.h>

#include <cstdlib>

#include "OffscreenDisplay.h"
#include "platform/ads/HouseAdsService.h"
#include "platform/ads/HouseAdvertView.h"
#include "platform/core/Runtime.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshView.h"
#include "platform/render/Renderer.h"

namespace outrider {
namespace {

// A lit test scene with a camera and three coloured shapes, rendered offscreen through the same
// runtime that runs the adverts.
class HouseAdOnScreen : public ::testing::Test {
 protected:
  void SetUp() override {
    Display* display = testing_support::offscreenDisplay();
    // This is in SetUp and not in a constructor because ASSERT needs a void function, and a
    // failure here keeps the test body from running.
    ASSERT_TRUE(display && display->hasGraphics());
    renderer.setDisplay(display);

    SceneObject& camera = runtime.createObject("Camera");
    camera.setTag("MainCamera");
    camera.transform().setPosition({0, 3, -8});
    camera.addComponent<Camera>();
    addShape("Ground", MeshShape::Plane, {60, 1, 60}, {0, 0, 0}, {0.45f, 0.5f, 0.46f, 1});
    addShape("Crate", MeshShape::Box, {2, 2, 2}, {-2, 1, 4}, {1.0f, 0.6f, 0.1f, 1});
    addShape("Post", MeshShape::Cylinder, {1, 3, 1}, {3, 1.5f, 6}, {0.2f, 0.45f, 0.9f, 1});
    ads.settings().loadSeconds = 0.5f;
  }
  // Runs before the members are destroyed, so the renderer lets go of the display before the
  // runtime ends.
  void TearDown() override { renderer.setDisplay(nullptr); }

  void addShape(const char* name, MeshShape shape, glm::vec3 size, glm::vec3 at, glm::vec4 colour) {
    SceneObject& object = runtime.createObject(name);
    object.transform().setPosition(at);
    auto& mesh = object.addComponent<MeshView>();
    mesh.shape = shape;
    mesh.size = size;
    mesh.material().colour = colour;
  }
  void seconds(float s) {
    for (int i = 0; i < static_cast<int>(s * 60.0f + 0.5f); ++i) runtime.frame(1.0f / 60.0f);
  }
  // Takes a point in pixels of the captured frame and cuts off the fraction. Layout points must be
  // multiplied by the layout's scale first.
  glm::u8vec4 pixelAt(const Image& frame, glm::vec2 p) { return frame.pixel(int(p.x), int(p.y)); }

  Runtime runtime;
  Renderer& renderer = runtime.service<Renderer>();
  HouseAdsService& ads = runtime.service<HouseAdsService>();
};

TEST_F(HouseAdOnScreen, TheAdvertCoversTheSceneUntilClosed) {
  auto advert = ads.createInterstitial("pub-1/2");
  advert->load({});
  // Exactly the load time set above, so the advert is ready but not yet shown and the first
  // picture has the bare scene.
  seconds(0.5f);
  auto scene = renderer.captureFrame();
  ASSERT_TRUE(scene);
  // Laid out for the size of the captured picture, so that its points fall on the right pixels
  // whatever the display's size.
  auto layout = HouseAdvertLayout::forScreen({scene->width(), scene->height()});
  glm::vec2 close = layout.closeButtonOnScreen().centre();
  // A point 40 layout units inside the card's left edge at half its height, scaled to pixels.
  glm::vec2 cardPoint = glm::vec2(layout.card.x + 40, layout.card.centre().y) * layout.scale;

  advert->show();
  // Long enough for the close cross to replace the waiting state.
  seconds(2.0f);
  auto shown = renderer.captureFrame();
  ASSERT_TRUE(shown);
  glm::u8vec4 card = pixelAt(*shown, cardPoint);
  // Channels run from 0 to 255, so blue has to lead red by a clear margin; the exact shade is free
  // to change.
  EXPECT_GT(card.b, card.r + 60) << "the advert's blue card is over the scene";
  EXPECT_GT(pixelAt(*shown, close).r, 200) << "the close cross";
  if (const char* dir = std::getenv("OUTRIDER_SCREENSHOT_DIR")) {
    scene->savePng(std::string(dir) + "/house-advert-scene.png");
    shown->savePng(std::string(dir) + "/house-advert-over-scene.png");
  }

  // No frame is run between closing and capturing, so the capture itself has to show the advert
  // gone. Nothing in the scene moves, which allows an exact comparison with the first picture.
  ASSERT_TRUE(ads.pressClose());
  auto after = renderer.captureFrame();
  ASSERT_TRUE(after);
  EXPECT_EQ(pixelAt(*after, cardPoint), pixelAt(*scene, cardPoint)) << "the scene is back";
}

}  // namespace
}  // namespace outrider
