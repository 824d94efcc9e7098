// The transport levels as drawn: the crate riding on the bike and the arrow
// over it, the fuel gauge running low, and the level list.

#include <gtest/gtest.h>

#include "e2e/OnScreen.h"
#include "e2e/TransportRun.h"
#include "platform/ui/Slider.h"
#include "platform/ui/UiService.h"

namespace outrider::testing {
namespace {

// Strong red and green with little blue: (255, 200, 50) passes, while white fails on its blue.
bool yellow(glm::u8vec4 p) { return p.r > 190 && p.g > 140 && p.b < 110; }
// Compares the channels with each other instead of with fixed levels, so brightness matters less:
// (150, 110, 70) passes, and a grey of three equal values never does.
bool wood(glm::u8vec4 p) { return p.r > p.g + 25 && p.g > p.b + 15; }  // lit or in its stripes' shade

class TransportOnScreen : public ::testing::TestWithParam<Course> {};

// Picks up the first piece, rides a little way and looks for the colours of arrow and crate around
// the points where their positions fall on the picture.
TEST_P(TransportOnScreen, TheCrateRidesOnTheBikeUnderTheArrow) {
  ASSERT_TRUE(display() && display()->hasGraphics());
  const Course& course = GetParam();
  TransportRun run(course.scene);
  ASSERT_TRUE(run.player().follow(course.legs[0].toCargo) && run.rideInto(TransportRun::at(run.piece(0))));
  Riding onTheWay;
  onTheWay.timeoutSeconds = 2.0f;
  // The 2 s limit is meant to end this ride on the way, so its result is not checked; the next
  // line makes sure the piece is still on board.
  run.player().follow(course.legs[0].toDestination, onTheWay);
  ASSERT_TRUE(run.holder().hasCargo);

  const Image frame = draw(run.runtime(), std::string(course.scene) + "-carrying");
  ASSERT_FALSE(frame.empty());
  EXPECT_GT(pixelsNear(frame, onScreen(run.runtime(), TransportRun::at(run.arrow()), frame), 40, yellow), 40)
      << "the arrow is drawn over the bike";
  EXPECT_GT(pixelsNear(frame, onScreen(run.runtime(), TransportRun::at(run.piece(0)), frame), 30, wood), 40)
      << "the crate is drawn on the bike";
}

INSTANTIATE_TEST_SUITE_P(Levels, TransportOnScreen, ::testing::Values(kHarbour, kMountainRoad, kOldTown),
                         [](const auto& info) { return std::string(info.param.scene); });

// Burns the tank down to just under a tenth and samples the drawn bar at two places, one that must
// be filled and one that must be empty.
TEST(TransportOnScreenFuel, TheGaugeShowsTheTankRunningLow) {
  ASSERT_TRUE(display() && display()->hasGraphics());
  TransportRun run("Level1");
  // Ends the riding in mid-lap as soon as the level drops below a tenth. Checked only between
  // laps, the tank could run dry first and the level would be over.
  run.player().endWhen([&] { return run.fuel().fuelAmount < 0.1f * run.fuel().maxFuelAmount; });
  const Points lap{{-40, 0, -15}, {40, 0, -15}, {40, 0, -30}, {-40, 0, -30}};
  for (int i = 0; i < 20 && run.fuel().fuelAmount >= 0.1f * run.fuel().maxFuelAmount; ++i) run.player().follow(lap);
  ASSERT_LT(run.fuel().fuelAmount, 0.1f * run.fuel().maxFuelAmount);
  ASSERT_FALSE(run.manager().isGameOver);

  const Image frame = draw(run.runtime(), "Level1-fuel-low");
  ASSERT_FALSE(frame.empty());
  const auto gauge = run.runtime().service<UiService>().screenRectOf(run.fuel().fuelSlider->object());
  ASSERT_TRUE(gauge);
  // Orange fills the bar from the left only as far as the fuel left.
  auto orange = [](glm::u8vec4 p) { return p.r > 200 && p.g > 100 && p.g < 190 && p.b < 80; };
  // Both samples lie on the bar's middle line. With just under 10 percent left, the point at 4
  // percent of the width is inside the fill and the one at 50 percent is well beyond it.
  const float y = gauge->y + gauge->height / 2;
  EXPECT_GT(pixelsNear(frame, {gauge->x + gauge->width * 0.04f, y}, 3, orange), 10);
  EXPECT_EQ(pixelsNear(frame, {gauge->x + gauge->width * 0.5f, y}, 3, orange), 0);
}

// The level list on a fresh store, and once the first level is won.
class TransportOnScreenMenu : public ::testing::TestWithParam<bool> {};

// Draws the list for a fresh store or with the second level unlocked, and tells open from locked
// by pixels alone.
TEST_P(TransportOnScreenMenu, AnOpenLevelShowsAPlaySignAndRideALockedOneALock) {
  ASSERT_TRUE(display() && display()->hasGraphics());
  const bool secondOpen = GetParam();
  Runtime runtime(RuntimeConfig{std::filesystem::path(OUTRIDER_SOURCE_DIR) / "assets", {}, 1, true});
  // Stored before the scene loads, so the list finds the unlock when it starts.
  if (secondOpen) saved::write(StoreService::of(runtime), saved::transportLevelUnlocked("2"), 1);
  runtime.loadScene("LevelSelectTransport");
  runtime.frame(1.0f / 60.0f);
  const Image frame = draw(runtime, secondOpen ? "LevelSelectTransport-after-level1" : "LevelSelectTransport");
  ASSERT_FALSE(frame.empty());
  UiService& ui = runtime.service<UiService>();
  auto white = [](glm::u8vec4 p) { return p.r > 235 && p.g > 235 && p.b > 235; };
  auto rideYellow = [](glm::u8vec4 p) { return p.r > 220 && p.g > 170 && p.b < 90; };
  for (const char* level : {"Level1", "Level2", "Level3"}) {
    // The first level is open in both cases, the second only with the unlock, the third in
    // neither.
    const bool open = std::string(level) == "Level1" || (secondOpen && std::string(level) == "Level2");
    const std::string button = std::string("Levels/") + level + "/Button";
    const auto icon = ui.screenRectOf(*runtime.findByPath(button));
    ASSERT_TRUE(icon);
    const glm::vec2 middle = icon->min() + icon->size() * 0.5f;
    // Above the middle the play sign is solid; the lock's shackle has its hole there.
    EXPECT_EQ(pixelsNear(frame, middle + glm::vec2(0, -icon->height * 0.22f), 3, white) > 20, open) << level;
    // Play sign and lock are both white, so this holds for each level and shows that an icon is
    // drawn at all.
    EXPECT_GT(pixelsNear(frame, middle, 20, white), 200) << level;
    // Half the height leads from the middle to the icon's lower edge, and 28 pixels more to the
    // RIDE label, as y grows downwards.
    const glm::vec2 ride = middle + glm::vec2(0, icon->height * 0.5f + 28);
    EXPECT_EQ(pixelsNear(frame, ride, 12, rideYellow) > 20, open) << level << ": RIDE";
  }
}

// Runs the test with false and then true, the fresh store and the one after a win.
INSTANTIATE_TEST_SUITE_P(Store, TransportOnScreenMenu, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "AfterLevel1" : "Fresh"; });

}  // namespace
}  // namespace outrider::testing
