#include <sstream>

#include <gtest/gtest.h>

#include "BikeFixture.h"
#include "motorbike/BikeControl.h"
#include "motorbike/Skidmarks.h"
#include "motorbike/WheelSkidmarks.h"
#include "platform/physics/RigidBody.h"
#include "platform/physics/WheelCollider.h"
#include "platform/render/DynamicMesh.h"

namespace outrider::testing {
namespace {

class SkidmarksTest : public BikeFixture {
 protected:
  void load(bool withSkidmarks) {
    useGameBike();
    loadScene(std::string(R"({"objects": [
      {"name": "Ground", "position": [0, -0.5, 0], "components": [{"type": "BoxCollider", "size": [400, 1, 400]}]},)") +
              (withSkidmarks ? R"({"name": "Marks", "position": [3, 1, 2],
       "components": [{"type": "DynamicMesh"}, {"type": "Skidmarks"}, {"type": "MeshView", "shape": "none"}]},)"
                             : "") +
              R"({"template": "Motorbike", "name": "Motorbike", "position": [0, 0.75, 0]}]})");
  }
};

TEST_F(SkidmarksTest, EveryWheelColliderGetsAWheelComponentAndTheHolderMovesToTheOrigin) {
  load(true);
  Skidmarks& marks = component<Skidmarks>("Marks");
  EXPECT_EQ(marks.skidmarks.size(), 1024u);
  ASSERT_NE(runtime().findByName("Marks")->find<DynamicMesh>()->mesh(), nullptr);
  frames(2);
  EXPECT_TRUE(marks.skidmake);
  EXPECT_EQ(runtime().findByName("Marks")->transform().position(), glm::vec3(0.0f));
  auto& bike = component<BikeControl>("Motorbike");
  for (const WheelComponent& w : bike.wheels) {
    WheelSkidmarks* wheelMarks = w.collider->object().find<WheelSkidmarks>();
    ASSERT_NE(wheelMarks, nullptr);
    EXPECT_EQ(wheelMarks->skidmarks.get(), &marks);
    EXPECT_EQ(wheelMarks->skidCaller.get(), &bike.object());
    EXPECT_EQ(wheelMarks->wheel_col.get(), w.collider);
  }
}

TEST_F(SkidmarksTest, ASlidingWheelLaysAStreakAndTheMeshFollows) {
  load(true);
  frames(30);
  Skidmarks& marks = component<Skidmarks>("Marks");
  EXPECT_EQ(marks.numMarks, 0);  // rolling straight: no slide
  // Throw the bike sideways: both wheels slide hard.
  component<RigidBody>("Motorbike").setVelocity({8, 0, 1});
  frames(6);
  EXPECT_GE(marks.numMarks, 6);  // both wheels, a section a step each
  const Mesh* mesh = runtime().findByName("Marks")->find<DynamicMesh>()->mesh();
  ASSERT_NE(mesh, nullptr);
  EXPECT_GT(mesh->data().positions.size(), 0u);
  EXPECT_EQ(mesh->data().positions.size() % 4, 0u);
  for (const auto& c : mesh->data().colours) {
    EXPECT_LE(c.a, 1.0f);
    EXPECT_GT(c.a, 0.25f);  // slip above 0.5 gives more than 0.25
  }
}

// Step by step, the rear wheel's sections follow what its collider reported on
// the step before: a section only above the start slip, half the slip as its
// intensity, placed two steps of the bike's motion ahead of the contact, linked
// to the one before while the slide lasts and starting afresh after it ends.
TEST_F(SkidmarksTest, EachSectionFollowsItsWheelsSlideThresholdIntensityLeadAndStreakEnd) {
  load(true);
  frames(30);
  Skidmarks& marks = component<Skidmarks>("Marks");
  auto& bike = component<BikeControl>("Motorbike");
  auto& body = component<RigidBody>("Motorbike");
  bike.wheels[0].collider->object().find<WheelSkidmarks>()->setEnabled(false);  // the rear wheel alone marks
  WheelCollider& wheel = *bike.wheels[1].collider;
  WheelSkidmarks& rear = *wheel.object().find<WheelSkidmarks>();
  const float step = runtime().time().fixedStep;
  int added = 0, ended = 0, started = 0;
  for (int round = 0; round < 2; ++round) {
    body.setVelocity({7.0f, 0.0f, 1.0f});  // thrown sideways: a slide that dies away
    for (int i = 0; i < 60; ++i) {
      const auto hit = wheel.groundHit();
      const glm::vec3 velocity = body.velocity();
      const int32_t before = marks.numMarks, link = rear.lastSkidmark;
      frames(1, step);
      const float slip = hit ? std::fabs(hit->sidewaysSlip) : 0.0f;
      if (slip <= rear.startSlipValue) {
        EXPECT_EQ(marks.numMarks, before) << "a section below the start slip " << slip;
        EXPECT_EQ(rear.lastSkidmark, -1) << "the streak did not end";
        ended += link != -1;
        continue;
      }
      ASSERT_EQ(marks.numMarks, before + 1) << "no section at slip " << slip;
      const markSection& c = marks.skidmarks[static_cast<size_t>(before % marks.maxMarks)];
      EXPECT_NEAR(c.intensity, std::min(slip * 0.5f, 1.0f), 1e-5f);
      const glm::vec3 expected = hit->point + velocity * 2.0f * step + hit->normal * marks.groundOffset;
      EXPECT_NEAR(glm::distance(c.pos, expected), 0.0f, 1e-4f) << "lead";
      EXPECT_EQ(c.lastIndex, link);
      EXPECT_EQ(rear.lastSkidmark, before);
      added += 1;
      started += link == -1;
    }
  }
  EXPECT_GE(added, 6);
  EXPECT_EQ(started, 2) << "each throw starts one streak";
  EXPECT_EQ(ended, 2) << "each slide's end ends its streak";
}

TEST_F(SkidmarksTest, WithoutASkidmarksObjectTheWheelsSayItOnceAndDrawNothing) {
  load(false);
  ::testing::internal::CaptureStderr();
  frames(3);
  const std::string said = ::testing::internal::GetCapturedStderr();
  // No Skidmarks object, so nobody attaches wheel components either.
  EXPECT_EQ(said.find("No skidmarks object found"), std::string::npos);
  auto& bike = component<BikeControl>("Motorbike");
  auto& wheel = bike.wheels[1].collider->object().addComponent<WheelSkidmarks>();
  ::testing::internal::CaptureStderr();
  frames(2);
  const std::string later = ::testing::internal::GetCapturedStderr();
  EXPECT_NE(later.find("No skidmarks object found. Skidmarks will not be drawn"), std::string::npos);
  EXPECT_FALSE(wheel.skidmarks);
  component<RigidBody>("Motorbike").setVelocity({8, 0, 1});
  frames(3);  // a slide with nowhere to draw it
}

}  // namespace
}  // namespace outrider::testing
