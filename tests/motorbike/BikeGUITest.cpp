/*
 * Sets the bike's speed, gear, engine speed and nitro reserve by hand and checks what the
 * dashboard shows one frame later. BikeGUI sits on the same object as the bike and reaches its
 * needle, bar and texts through the paths given in the scene. The gear letter depends on speed as
 * well as gear, and its colour also on the palette in the player's settings.
 */
#include <gtest/gtest.h>

#include "BikeFixture.h"
#include "motorbike/BikeControl.h"
#include "motorbike/BikeGUI.h"
#include "palette/MeaningColours.h"
#include "platform/math/Math.h"
#include "platform/store/StoreService.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiImage.h"

namespace outrider::testing {
namespace {

// A bare bike (no wheels or body, so nothing overwrites the values) with its dashboard.
class BikeGUITest : public BikeFixture {
 protected:
  // The component's fields hold full paths from the scene's root, so renaming an object in the
  // scene means changing the path here and in text() and part().
  void SetUp() override {
    BikeFixture::SetUp();
    loadScene(R"({"objects": [
      {"name": "Bike", "components": [{"type": "BikeControl"},
        {"type": "BikeGUI", "tachometerNeedle": "Bike/Dash/Needle", "barShiftGUI": "Bike/Dash/Bar",
         "speedText": "Bike/Dash/Speed", "GearText": "Bike/Dash/Gear"}],
       "children": [{"name": "Dash", "components": [{"type": "Canvas"}], "children": [
         {"name": "Needle", "components": [{"type": "Image"}]}, {"name": "Bar", "components": [{"type": "Image"}]},
         {"name": "Speed", "components": [{"type": "Text"}]}, {"name": "Gear", "components": [{"type": "Text"}]}]}]}]})");
    bike_ = &component<BikeControl>("Bike");
    gui_ = &component<BikeGUI>("Bike");
  }
  Text& text(const char* name) { return *runtime().findByPath(std::string("Bike/Dash/") + name)->find<Text>(); }
  SceneObject& part(const char* name) { return *runtime().findByPath(std::string("Bike/Dash/") + name); }
  BikeControl* bike_ = nullptr;
  BikeGUI* gui_ = nullptr;
};

TEST_F(BikeGUITest, SpeedAndGearReadOuts) {
  const glm::vec4 green{0, 1, 0, 1}, red{1, 0, 0, 1}, white{1, 1, 1, 1};
  struct Case {
    float speed;
    int gear;
    const char* speedText;
    const char* gearText;
    glm::vec4 colour;
  };
  // Speed is cut to whole units, never rounded: 150.99 shows 150. The letter is N up to and
  // including a speed of 1, even in gear 2 or 3; above that gear 0 shows R and the others their
  // number.
  const Case cases[] = {
      {0, 1, "0", "N", white},      {0.9f, 3, "0", "N", white}, {12.7f, 0, "12", "R", red},
      {55.5f, 3, "55", "3", green}, {1.0f, 2, "1", "N", white}, {150.99f, 5, "150", "5", green},
  };
  for (const auto& c : cases) {
    bike_->speed = c.speed;
    bike_->currentGear = c.gear;
    frames(1);
    EXPECT_EQ(text("Speed").text, c.speedText) << c.speed;
    EXPECT_EQ(text("Gear").text, c.gearText) << c.speed << " gear " << c.gear;
    EXPECT_EQ(text("Gear").colour, c.colour) << c.speed << " gear " << c.gear;
    // gearst holds the real gear even while the letter says N.
    EXPECT_EQ(gui_->gearst, c.gear);
  }
}

// The colour-safe palette, chosen mid-ride, reaches the gear letter at once.
TEST_F(BikeGUITest, GearColoursFollowThePlayersPalette) {
  // Starts from the current settings so that only the palette changes.
  PlayerSettings safe = StoreService::settingsOf(runtime());
  safe.palette = Palette::ColourSafe;
  ASSERT_TRUE(runtime().service<StoreService>().changeSettings(safe));
  struct Case {
    float speed;
    int gear;
    Meaning meaning;
  };
  for (const Case c : {Case{0, 1, Meaning::GearNeutral}, Case{12, 0, Meaning::GearReverse},
                       Case{40, 2, Meaning::GearForward}}) {
    bike_->speed = c.speed;
    bike_->currentGear = c.gear;
    frames(1);
    EXPECT_EQ(text("Gear").colour, glm::vec4(meaningColour(c.meaning, Palette::ColourSafe), 1)) << text("Gear").text;
  }
}

TEST_F(BikeGUITest, NeedleFollowsTheRpmToItsStop) {
  struct Case {
    float rpm, angle;
  };
  // The angle is rpm / 20 - 175, so 700 gives 35 - 175 = -140. 5300 reaches the stop at 90, and
  // 5500 would give 100 but is held there.
  for (const Case c : {Case{0, -175}, Case{700, -140}, Case{4000, 25}, Case{5300, 90}, Case{5500, 90}}) {
    bike_->motorRPM = c.rpm;
    frames(1);
    EXPECT_FLOAT_EQ(gui_->thisAngle, c.angle) << c.rpm;
    // The needle turns by the negative of thisAngle about z. Comparing whole rotations avoids
    // trouble with angles that are equal but written differently, such as -90 and 270.
    EXPECT_LT(angleBetween(part("Needle").transform().rotation(), euler(0, 0, -c.angle)), 0.01f) << c.rpm;
  }
}

TEST_F(BikeGUITest, NitroBarShrinksSideways) {
  // A full reserve is 100, so 42 scales the bar to 0.42 in x while its height stays the same.
  for (float reserve : {100.0f, 42.0f, 0.0f}) {
    bike_->powerShift = reserve;
    frames(1);
    EXPECT_EQ(part("Bar").transform().localScale(), glm::vec3(reserve / 100.0f, 1, 1));
  }
}

TEST_F(BikeGUITest, StoppingTheNeedleFreezesTheDashboard) {
  bike_->speed = 80;
  bike_->currentGear = 4;
  // One live frame first puts 80 and 4 on the dashboard, so the 0 and N below must come from the
  // stop.
  frames(1);
  gui_->DisableAndStopTachometerNeedle();
  EXPECT_FALSE(gui_->enabled());
  EXPECT_EQ(text("Speed").text, "0");
  EXPECT_EQ(text("Gear").text, "N");
  // The call turns the needle directly to this resting pose, outside the range that engine speed
  // can reach, and no frame is needed to show it.
  EXPECT_LT(angleBetween(part("Needle").transform().rotation(), euler(0, 0, 179)), 0.01f);
  // A new speed would show as 20 if the component still updated; being disabled, it leaves the 0
  // in place.
  bike_->speed = 20;
  frames(2);
  EXPECT_EQ(text("Speed").text, "0");
}

}  // namespace
}  // namespace outrider::testing
