// The transport levels played by the scripted player through the on-screen
// buttons: winning each level on a good route, running dry, and the rules of
// the carrier, the destinations and the fuel gauge as a player meets them.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "e2e/TransportRun.h"
#include "motorbike/BikeControl.h"
#include "platform/render/MeshView.h"
#include "platform/ui/Slider.h"

namespace outrider::testing {
namespace {

// What a player sees each frame of the ride, checked as it happens: the open
// piece alone is marked, a carried piece rides on the carrier, its zone is
// shown and the arrow points at it.
class RideWatch {
 public:
  // The callback keeps a pointer to this watch, so the watch has to live as long as the run plays
  // frames. Declare it after the run and do not move or copy it.
  explicit RideWatch(TransportRun& run) : run_(run) {
    run.player().eachFrame([this] { look(); });
  }
  // Runs after each frame, and by hand once after the last delivery. The marks and the counter are
  // checked in every call; the checks on piece, zone and arrow need something on the carrier.
  void look() {
    GameManagerTransport& m = run_.manager();
    const bool carrying = run_.holder().hasCargo;
    for (int i = 0; i < run_.pieces(); ++i) {
      // The delivered test keeps a piece already put down from counting as open while the index
      // still names it.
      const bool open = i == m.nextCargoObjectIndex && !carrying && !run_.piece(i).destination->delivered;
      // The message is used only when the mark differs from what is expected, so !open is the
      // state found: 1 means marked when it should not be.
      expect(run_.piece(i).cargoArrowRed->isInPlay() == open, "piece " + std::to_string(i) + " marked: " +
                                                                   std::to_string(!open));
    }
    counters_.insert(run_.counter());
    if (!carrying) {
      expect(!run_.arrow().object().isInPlay(), "the arrow is up with nothing on the carrier");
      return;
    }
    // Lets the test prove that the checks below really ran, since a ride that never carried
    // anything would report no problem.
    ++carriedFrames_;
    // The index moves on at delivery, not at pickup, so while carrying it still names the piece on
    // board.
    Cargo& piece = run_.piece(m.nextCargoObjectIndex);
    SceneObject& point = *run_.holder().cargoHolderPoint;
    expect(piece.object().parent() == &point, "the carried piece is not on the carrier");
    expect(glm::distance(TransportRun::at(piece), point.transform().position()) < 0.01f, "the piece is off its point");
    expect(piece.destination->object().isInPlay() && piece.destination->greenArrowObject->isInPlay(),
           "the carried piece's zone is hidden");
    // The arrow is placed at the frame's end of the bike's step: give it a frame to settle.
    if (run_.arrow().object().isInPlay() && ++arrowFrames_ > 1) {
      const glm::vec3 to = TransportRun::at(*piece.destination) - TransportRun::at(run_.arrow());
      const glm::vec3 forward = run_.arrow().transform().forward();
      // Angle between where the arrow points and where the zone lies. Rounding can push the dot
      // product of two unit vectors just past 1, where acos gives NaN; the clamp turns that into 0
      // degrees.
      const float off = glm::degrees(std::acos(glm::clamp(glm::dot(glm::normalize(to), forward), -1.0f, 1.0f)));
      worstArrow_ = std::max(worstArrow_, off);
      const glm::vec3 above = TransportRun::at(run_.arrow()) - run_.player().bikePosition();
      expect(glm::distance(above, run_.arrow().arrowOffset) < 0.2f, "the arrow is not over the bike");
    }
  }
  // Only the first problem is kept, with its time in the ride, as later ones often follow from it.
  // Nothing is asserted here: the ride goes on and the test compares the text with an empty one.
  void expect(bool ok, const std::string& what) {
    if (!ok && firstProblem_.empty()) firstProblem_ = what + " at " + std::to_string(run_.player().secondsPlayed());
  }
  std::string firstProblem_;
  std::set<std::string> counters_;
  int carriedFrames_ = 0;
  // Never reset between pieces, so only the very first frame with the arrow up is left out of the
  // checks.
  int arrowFrames_ = 0;
  // Largest error of the arrow's direction in degrees over the whole ride.
  float worstArrow_ = 0.0f;

 private:
  TransportRun& run_;
};

class TransportLevels : public ::testing::TestWithParam<Course> {};

// Rides the course's route piece by piece while the watch checks each frame, then compares the end
// state, the event log and the store with what a win must leave behind.
TEST_P(TransportLevels, AGoodRouteDeliversEveryPieceInOrderWithATightButFairTank) {
  const Course& course = GetParam();
  TransportRun run(course.scene);
  RideWatch watch(run);
  const int n = run.pieces();
  // Legs and pieces are walked with one index below, so their numbers must match first.
  ASSERT_EQ(static_cast<int>(course.legs.size()), n);
  ASSERT_EQ(run.manager().numberOfCargo, n);
  // The bike stands on its wheels from the start: waiting burns nothing.
  run.player().wait(1.0f);
  ASSERT_EQ(run.fuel().fuelAmount, run.fuel().maxFuelAmount);
  for (int i = 0; i < n; ++i) ASSERT_TRUE(run.deliver(i, course.legs[i])) << "piece " << i;

  watch.look();  // the frame of the last delivery
  EXPECT_EQ(watch.firstProblem_, "");
  // 600 frames are 10 s of carrying at 60 frames a second.
  EXPECT_GT(watch.carriedFrames_, 60 * 10);
  EXPECT_LT(watch.worstArrow_, 2.0f);
  std::set<std::string> shown;
  // For three pieces this is 0/3, 1/3, 2/3 and 3/3. Comparing whole sets catches a count that was
  // skipped as well as one that should not appear.
  for (int i = 0; i <= n; ++i) shown.insert(std::to_string(i) + "/" + std::to_string(n));
  EXPECT_EQ(watch.counters_, shown);

  std::vector<std::string> order, delivered;
  for (int i = 0; i < n; ++i) {
    // The expected names carry quotes because logged values are compared in their JSON form, where
    // a string is quoted and a number such as 1 is not.
    order.push_back('"' + run.piece(i).object().name() + '"');
    delivered.push_back(std::to_string(i + 1));
    // Put down on its own zone, which shows it.
    Destination& zone = *run.piece(i).destination;
    EXPECT_LT(glm::distance(TransportRun::at(run.piece(i)), zone.positionToPlaceCargo->transform().position()), 0.01f);
    EXPECT_EQ(zone.meshViewOfCylinder->materials[0].colour, zone.materialDelivered.colour);
    EXPECT_FALSE(zone.greenArrowObject->isInPlay());
  }
  EXPECT_EQ(run.logged("transport.pickup", "cargo"), order);
  EXPECT_EQ(run.logged("transport.delivered", "delivered"), delivered);

  ASSERT_TRUE(run.manager().levelCompleted);
  EXPECT_TRUE(run.manager().levelCompleteCanvas->isInPlay());
  EXPECT_FALSE(run.manager().gameOverCanvas->isInPlay());
  const float left = run.fuel().fuelAmount / run.fuel().maxFuelAmount;
  // The fair but tight tank in numbers: a good route must end with 10 to 30 percent left. Changes
  // to the route, the bike's speed or the tank's size can all move this.
  EXPECT_GE(left, 0.10f);
  EXPECT_LE(left, 0.30f);
  EXPECT_FALSE(run.fuel().enabled()) << "a won level burns no more fuel";
  EXPECT_TRUE(run.advertAskedAt(run.timeOf("transport.complete")));
  // An empty name marks a course that opens no further level.
  if (*course.unlocks) {
    EXPECT_EQ(run.stored(course.unlocks), 1);
  } else {
    EXPECT_TRUE(run.runtime().events().recorded("store.write").empty()) << "the last level unlocks nothing";
  }
  run.player().releaseAll();
  run.player().wait(2.0f);
  EXPECT_LT(run.player().bike().speed, 1.0f);
  // The bike still rolls after the win, so an unchanged tank shows that coasting to a stop is free
  // too.
  EXPECT_NEAR(run.fuel().fuelAmount / run.fuel().maxFuelAmount, left, 1e-6);
}

INSTANTIATE_TEST_SUITE_P(Levels, TransportLevels, ::testing::Values(kHarbour, kMountainRoad, kOldTown),
                         [](const auto& info) { return std::string(info.param.scene); });

TEST(Harbour, AWinOpensTheSecondLevelOnTheLevelList) {
  TransportRun run("Level1");
  for (int i = 0; i < 3; ++i) run.deliver(i, kHarbour.legs[i]);
  ASSERT_TRUE(run.manager().levelCompleted);
  ASSERT_TRUE(run.pressPanelButton("LevelCompleteCanvas/Dim/Card/Levels"));
  ASSERT_EQ(run.runtime().activeSceneName(), "LevelSelectTransport");
  run.player().wait(0.1f);
  // The tap opens the scene only if the win was stored and the list read it; a locked level would
  // leave the list on the screen.
  ASSERT_TRUE(run.player().tap("Levels/Level2/Button"));
  EXPECT_EQ(run.runtime().activeSceneName(), "Level2");
}

// One ride for three rules: the first piece is taken past the second piece and through the wrong
// zone before its own, while the time in motion is added up to compare with the fuel used.
TEST(Harbour, TheCarrierHoldsOnePieceAZoneTakesOnlyItsOwnAndFuelBurnsOnlyOnTheMove) {
  TransportRun run("Level1");
  float moving = 0.0f;  // seconds ridden faster than a crawl
  // Adds a sixtieth of a second for each frame above the idle speed, the expected burn at one unit
  // of fuel a second.
  run.player().eachFrame([&] { moving += run.player().bike().speed > FuelManager::kIdleSpeed ? 1.0f / 60.0f : 0.0f; });
  run.player().wait(3.0f);
  EXPECT_EQ(run.fuel().fuelAmount, run.fuel().maxFuelAmount) << "standing still burns nothing";

  Cargo& first = run.piece(0);
  Cargo& second = run.piece(1);
  // Place and parent are noted before the ride, to show later that driving over the second piece
  // did not pick it up or shift it.
  const glm::vec3 secondLies = TransportRun::at(second);
  SceneObject* secondParent = second.object().parent();
  ASSERT_TRUE(run.player().follow(kHarbour.legs[0].toCargo) && run.rideInto(TransportRun::at(first)));
  ASSERT_TRUE(run.holder().hasCargo);
  // Over the second piece, then into the second piece's (hidden) zone, with the first on board.
  ASSERT_TRUE(run.player().follow({{-50, 0, 0}, {-50, 0, 40}, {0, 0, 40}, {50, 0, 40}}));
  ASSERT_TRUE(run.rideInto(secondLies));
  EXPECT_EQ(second.object().parent(), secondParent);
  EXPECT_LT(glm::distance(TransportRun::at(second), secondLies), 0.01f);
  EXPECT_EQ(first.object().parent(), run.holder().cargoHolderPoint.get());
  ASSERT_TRUE(run.player().follow({{50, 0, 52}, {-30, 0, 60}}) && run.rideInto(TransportRun::at(*second.destination)));
  // A zone is shown only for the piece on board, so riding into this one must neither reveal it
  // nor take the first piece.
  EXPECT_FALSE(second.destination->object().isInPlay());
  EXPECT_EQ(run.counter(), "0/3");
  EXPECT_EQ(first.object().parent(), run.holder().cargoHolderPoint.get());
  // Its own zone takes it.
  ASSERT_TRUE(run.player().follow({{0, 0, 60}}) && run.rideInto(TransportRun::at(*first.destination)));
  EXPECT_EQ(run.counter(), "1/3");
  EXPECT_TRUE(second.cargoArrowRed->isInPlay());
  // Standing still stops both totals, the seconds and the fuel, before they are compared.
  EXPECT_TRUE(run.player().stop());
  run.player().wait(2.0f);
  // At one unit a second, 40 s in motion must cost 40 units; the tolerance is two frames' worth.
  EXPECT_NEAR(run.fuel().maxFuelAmount - run.fuel().fuelAmount, moving, 2.0f / 60.0f);
}

// Runs the tank dry with a piece on board, so the end of the level is also seen to clear away the
// arrow.
TEST(Harbour, RunningDryEndsTheLevelAndRestartGivesAFullTank) {
  TransportRun run("Level1");
  ASSERT_TRUE(run.player().follow(kHarbour.legs[0].toCargo) && run.rideInto(TransportRun::at(run.piece(0))));
  // Laps of the open ground by the sheds until the tank is dry.
  const Points lap{{-40, 0, -15}, {40, 0, -15}, {40, 0, -30}, {-40, 0, -30}};
  // A lap is 80 + 15 + 80 + 15 = 190 units. The limit of 20 makes a tank that never empties fail
  // at the next check instead of riding for ever.
  for (int i = 0; i < 20 && !run.manager().isGameOver; ++i) run.player().follow(lap);
  ASSERT_TRUE(run.manager().isGameOver);
  run.player().releaseAll();
  EXPECT_TRUE(run.fuel().outOfFuel);
  EXPECT_FALSE(run.fuel().enabled());
  EXPECT_EQ(run.fuel().fuelSlider->value, 0.0f);
  EXPECT_TRUE(run.manager().gameOverCanvas->isInPlay());
  EXPECT_FALSE(run.manager().levelCompleteCanvas->isInPlay());
  EXPECT_FALSE(run.arrow().object().isInPlay());
  EXPECT_EQ(run.counter(), "0/3");
  EXPECT_TRUE(run.advertAskedAt(run.timeOf("transport.over")));
  // A lost level must leave the store untouched, so no unlock can come from it.
  EXPECT_TRUE(run.runtime().events().recorded("store.write").empty());
  run.player().wait(2.0f);
  EXPECT_LT(run.player().bike().speed, 1.0f);

  ASSERT_TRUE(run.pressPanelButton("GameOverCanvas/Dim/Card/Restart"));
  EXPECT_EQ(run.runtime().activeSceneName(), "Level1");
  // Gives the reloaded scene a few frames before its state is read.
  run.player().wait(0.1f);
  EXPECT_FALSE(run.manager().isGameOver);
  EXPECT_EQ(run.fuel().fuelAmount, run.fuel().maxFuelAmount);
  EXPECT_EQ(run.counter(), "0/3");
  EXPECT_FALSE(run.manager().gameOverCanvas->isInPlay());
  EXPECT_TRUE(run.piece(0).cargoArrowRed->isInPlay());
}

}  // namespace
}  // namespace outrider::testing
