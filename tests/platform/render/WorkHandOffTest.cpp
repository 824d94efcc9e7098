// Drawn work handed to the rasteriser as it goes: the same picture as handing
// it over at the frame's end, and only where the driver rasterises in software.

#include <gtest/gtest.h>

#include <span>

#include <glm/gtc/matrix_transform.hpp>

#include "GlFixture.h"
#include "platform/render/MeshData.h"
#include "platform/render/WorkHandOff.h"

namespace outrider {
namespace {

using testing::GlTest;

TEST(WorkHandOff, OnlySoftwareRasterisersAreHandedWorkEarly) {
  const struct {
    const char* renderer;
    bool software;
  } cases[] = {
      {"llvmpipe (LLVM 15.0.6, 256 bits)", true},
      {"softpipe", true},
      {"Graphics Chip 3000 (ES 3.2)", false},
      {"", false},
  };
  for (const auto& c : cases) EXPECT_EQ(WorkHandOff::isSoftware(c.renderer), c.software) << '"' << c.renderer << '"';
}

class HandingWorkOff : public GlTest {
 protected:
  // A field of boxes that each glow a little differently (a draw each) under a shadowing sun,
  // one of them see-through, in front of the sky.
  Image drawField(int handOffTriangles) {
    renderer->handOffEvery(handOffTriangles);
    RenderScene scene;
    scene.lighting.sunDirection = glm::normalize(glm::vec3(1, -2, 1));
    for (int x = -4; x <= 4; ++x)
      for (int z = 0; z < 6; ++z) {
        const bool glass = x == 0 && z == 1;
        Material& colour = colours_[(x + 4) * 6 + z];
        colour.colour = {0.3f + 0.08f * float(x + 4), 0.2f + 0.1f * float(z), 0.5f, 1.0f};
        colour.emission = glm::vec3(0.004f * float((x + 4) * 6 + z));
        scene.items.push_back({&box_, glass ? std::span<const Material>(glass_) : std::span<const Material>(&colour, 1),
                               glm::translate(glm::mat4(1.0f), glm::vec3(x * 2.5f, 0.5f, 4.0f + z * 3.0f))});
      }
    scene.items.push_back({&ground_, white_, glm::mat4(1.0f)});
    CameraView camera;
    camera.position = {0, 4, -4};
    camera.rotation = glm::angleAxis(glm::radians(20.0f), glm::vec3(1, 0, 0));
    renderer->beginFrame(testing::offscreenDisplaySize());
    renderer->drawCamera(scene, camera);
    renderer->finishScene();
    return renderer->readPixels();
  }

  Mesh box_{shapes::box(glm::vec3(1.0f))};
  Mesh ground_{shapes::plane({80, 80})};
  Material white_[1] = {Material{}};
  Material colours_[54];
  Material glass_[1] = {[] {
    Material m;
    m.colour = {0.2f, 0.4f, 1, 0.5f};
    m.blend = Blend::Alpha;
    return m;
  }()};
};

TEST_F(HandingWorkOff, DrawsTheSamePictureAsHandingItOverAtTheEnd) {
  EXPECT_EQ(renderer->handOffTriangles(), WorkHandOff::kSoftwareTriangles)
      << "tests draw on the software rasteriser, which is handed work early by default";
  const Image atTheEnd = drawField(0);
  EXPECT_EQ(renderer->stats().handOffs, 0);
  const Image asItGoes = drawField(12);  // after every box
  EXPECT_GE(renderer->stats().handOffs, 50);
  ASSERT_EQ(asItGoes.width(), atTheEnd.width());
  ASSERT_EQ(asItGoes.height(), atTheEnd.height());
  int differing = 0;
  for (int y = 0; y < atTheEnd.height(); ++y)
    for (int x = 0; x < atTheEnd.width(); ++x) differing += asItGoes.pixel(x, y) != atTheEnd.pixel(x, y);
  EXPECT_EQ(differing, 0);
}

}  // namespace
}  // namespace outrider
