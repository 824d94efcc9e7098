// The transport levels played by the scripted player through the on-screen
// buttons: winning each level on a good route, running dry, and the rules of
// the carrier, the destinations and the fuel gauge as a player meets them.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "frontend/SavedKeys.h"
#include "levels/transport/Cargo.h"
#include "levels/transport/CargoHolder.h"
#include "levels/transport/Destination.h"
#include "levels/transport/FuelManager.h"
#include "levels/transport/GameManagerTransport.h"
#include "levels/transport/TargetArrow.h"
#include "motorbike/BikeControl.h"
#include "platform/core/Runtime.h"
#include "platform/core/Transform.h"
#include "platform/render/MeshView.h"
#include "platform/store/StoreService.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "support/ScriptedPlayer.h"

namespace outrider::testing {
namespace {

using Points = std::vector<glm::vec3>;

// A good way through a level: for each piece, the points ridden on the way to
// it and then on the way to its destination (the piece and the zone themselves
// are read from the scene).
struct Leg {
  Points toCargo;
  Points toDestination;
};
struct Course {
  const char* scene;
  std::vector<Leg> legs;
  const char* unlocks;
};
void PrintTo(const Course& course, std::ostream* out) { *out << course.scene; }

const Course kHarbour{"Level1",
                      {{{{-40, 0, -30}}, {{-50, 0, 0}, {-50, 0, 52}, {0, 0, 52}, {40, 0, 60}}},
                       {{{55, 0, 50}}, {{55, 0, 52}, {0, 0, 52}, {-40, 0, 62}}},
                       {{{-10, 0, 52}}, {{0, 0, 30}, {0, 0, -20}}}},
                      "2"};

const Course kMountainRoad{"Level2",
                           {{{}, {{42, 0, 60}, {-35, 0, 75}, {-42, 0, 110}}},
                            {{}, {{42, 0, 170}}},
                            {{}, {{40, 0, 182}, {42, 0, 150}, {-40, 0, 128}, {-42, 0, 80}, {40, 0, 72}, {42, 0, 30}}}},
                           "3"};

const Course kOldTown{"Level3",
                      {{{}, {{-36, 0, 30}}},
                       {{{-72, 0, 38}, {-72, 0, 72}, {66, 0, 72}, {72, 0, 60}}, {{72, 0, -18}, {36, 0, -18}}},
                       {{{0, 0, -18}}, {{0, 0, 72}, {36, 0, 72}, {36, 0, -72}, {66, 0, -72}}},
                       {{{72, 0, -36}, {-66, 0, -36}}, {{-72, 0, 66}}}},
                      ""};

class TransportRun {
 public:
  explicit TransportRun(const std::string& scene)
      : runtime_(RuntimeConfig{std::filesystem::path(OUTRIDER_SOURCE_DIR) / "assets", {}, 1, true}) {
    runtime_.events().keepInMemory(true);
    runtime_.loadScene(scene);
    player_ = std::make_unique<ScriptedPlayer>(runtime_);
    player_->endWhen([this] { return manager().isGameOver || manager().levelCompleted; });
  }
  Runtime& runtime() { return runtime_; }
  ScriptedPlayer& player() { return *player_; }
  GameManagerTransport& manager() { return *runtime_.findComponent<GameManagerTransport>(); }
  FuelManager& fuel() { return *manager().object().find<FuelManager>(); }
  CargoHolder& holder() { return *manager().cargoHolder; }
  TargetArrow& arrow() { return *manager().targetArrow; }
  Cargo& piece(int i) { return *manager().cargoObjects.at(i); }
  int pieces() { return static_cast<int>(manager().cargoObjects.size()); }
  std::string counter() { return manager().cargoDeliveredText->text; }
  int stored(const std::string& key) { return saved::read(StoreService::of(runtime_), saved::transportLevelUnlocked(key)); }
  static glm::vec3 at(const Component& c) { return c.transform().position(); }
  std::vector<std::string> logged(const char* event, const char* field) {
    std::vector<std::string> values;
    for (const auto& e : runtime_.events().recorded(event)) values.push_back(e[field].dump());
    return values;
  }
  // The advertising manager answers an ask with a show, or with a load when none is ready.
  bool advertAskedAt(double t) {
    for (const char* event : {"ad.show", "ad.request"})
      for (const auto& e : runtime_.events().recorded(event))
        if (std::abs(e["t"].get<double>() - t) < 1e-6) return true;
    return false;
  }
  double timeOf(const char* event) {
    const auto found = runtime_.events().recorded(event);
    return found.empty() ? -1.0 : found.front()["t"].get<double>();
  }

  bool rideInto(const glm::vec3& point) {
    Riding tight;
    tight.arriveRadius = 1.0f;
    return player_->rideTo(point, tight);
  }
  // Rides a leg: its points, then into the piece, then its points and into the zone.
  bool deliver(int i, const Leg& leg) {
    const glm::vec3 zone = at(*piece(i).destination);
    return player_->follow(leg.toCargo) && rideInto(at(piece(i))) && player_->follow(leg.toDestination) &&
           rideInto(zone);
  }
  // Lets go of the driving buttons, closes the advert if one came up (its
  // close button shows after a moment), then presses a panel button.
  bool pressPanelButton(const std::string& button) {
    player_->endWhen(nullptr);
    player_->releaseAll();
    auto advertUp = [this] {
      return runtime_.events().recorded("ad.show").size() > runtime_.events().recorded("ad.closed").size();
    };
    for (int tries = 0; advertUp() && tries < 100; ++tries)
      if (!player_->tap("HouseAdvertClose")) player_->wait(0.1f);
    return !advertUp() && player_->tap(button);
  }

 private:
  Runtime runtime_;
  std::unique_ptr<ScriptedPlayer> player_;
};

// What a player sees each frame of the ride, checked as it happens: the open
// piece alone is marked, a carried piece rides on the carrier, its zone is
// shown and the arrow points at it.
class RideWatch {
 public:
  explicit RideWatch(TransportRun& run) : run_(run) {
    run.player().eachFrame([this] { look(); });
  }
  void look() {
    GameManagerTransport& m = run_.manager();
    const bool carrying = run_.holder().hasCargo;
    for (int i = 0; i < run_.pieces(); ++i) {
      const bool open = i == m.nextCargoObjectIndex && !carrying && !run_.piece(i).destination->delivered;
      expect(run_.piece(i).cargoArrowRed->isInPlay() == open, "piece " + std::to_string(i) + " marked: " +
                                                                   std::to_string(!open));
    }
    counters_.insert(run_.counter());
    if (!carrying) {
      expect(!run_.arrow().object().isInPlay(), "the arrow is up with nothing on the carrier");
      return;
    }
    ++carriedFrames_;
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
      const float off = glm::degrees(std::acos(glm::clamp(glm::dot(glm::normalize(to), forward), -1.0f, 1.0f)));
      worstArrow_ = std::max(worstArrow_, off);
      const glm::vec3 above = TransportRun::at(run_.arrow()) - run_.player().bikePosition();
      expect(std::abs(above.y - 2.1f) < 0.2f && std::hypot(above.x, above.z) < 0.2f, "the arrow is not over the bike");
    }
  }
  void expect(bool ok, const std::string& what) {
    if (!ok && firstProblem_.empty()) firstProblem_ = what + " at " + std::to_string(run_.player().secondsPlayed());
  }
  std::string firstProblem_;
  std::set<std::string> counters_;
  int carriedFrames_ = 0;
  int arrowFrames_ = 0;
  float worstArrow_ = 0.0f;

 private:
  TransportRun& run_;
};

class TransportLevels : public ::testing::TestWithParam<Course> {};

TEST_P(TransportLevels, AGoodRouteDeliversEveryPieceInOrderWithATightButFairTank) {
  const Course& course = GetParam();
  TransportRun run(course.scene);
  RideWatch watch(run);
  const int n = run.pieces();
  ASSERT_EQ(static_cast<int>(course.legs.size()), n);
  ASSERT_EQ(run.manager().numberOfCargo, n);
  for (int i = 0; i < n; ++i) ASSERT_TRUE(run.deliver(i, course.legs[i]) || run.manager().levelCompleted) << "piece " << i;

  watch.look();  // the frame of the last delivery
  EXPECT_EQ(watch.firstProblem_, "");
  EXPECT_GT(watch.carriedFrames_, 60 * 10);
  EXPECT_LT(watch.worstArrow_, 2.0f);
  std::set<std::string> shown;
  for (int i = 0; i <= n; ++i) shown.insert(std::to_string(i) + "/" + std::to_string(n));
  EXPECT_EQ(watch.counters_, shown);

  std::vector<std::string> order, delivered;
  for (int i = 0; i < n; ++i) {
    order.push_back('"' + run.piece(i).object().name() + '"');
    delivered.push_back(std::to_string(i + 1));
    // Put down on its own zone, which shows it.
    Destination& zone = *run.piece(i).destination;
    EXPECT_LT(glm::distance(TransportRun::at(run.piece(i)), zone.positionToPlaceCargo->transform().position()), 0.01f);
    EXPECT_EQ(zone.meshRendererOfCylinder->materials[0].colour, zone.materialDelivered.colour);
    EXPECT_FALSE(zone.greenArrowObject->isInPlay());
  }
  EXPECT_EQ(run.logged("transport.pickup", "cargo"), order);
  EXPECT_EQ(run.logged("transport.delivered", "delivered"), delivered);

  ASSERT_TRUE(run.manager().levelCompleted);
  EXPECT_TRUE(run.manager().levelCompleteCanvas->isInPlay());
  EXPECT_FALSE(run.manager().gameOverCanvas->isInPlay());
  const float left = run.fuel().fuelAmount / run.fuel().maxFuelAmount;
  EXPECT_GE(left, 0.10f);
  EXPECT_LE(left, 0.30f);
  EXPECT_FALSE(run.fuel().enabled()) << "a won level burns no more fuel";
  EXPECT_TRUE(run.advertAskedAt(run.timeOf("transport.complete")));
  if (*course.unlocks) {
    EXPECT_EQ(run.stored(course.unlocks), 1);
  } else {
    EXPECT_TRUE(run.runtime().events().recorded("store.write").empty()) << "the last level unlocks nothing";
  }
  run.player().releaseAll();
  run.player().wait(2.0f);
  EXPECT_LT(run.player().bike().speed, 1.0f);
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
  ASSERT_TRUE(run.player().tap("Levels/Level2/Button"));
  EXPECT_EQ(run.runtime().activeSceneName(), "Level2");
}

TEST(Harbour, TheCarrierHoldsOnePieceAZoneTakesOnlyItsOwnAndFuelBurnsOnlyOnTheMove) {
  TransportRun run("Level1");
  float moving = 0.0f;  // seconds ridden faster than a crawl
  run.player().eachFrame([&] { moving += run.player().bike().speed > FuelManager::kIdleSpeed ? 1.0f / 60.0f : 0.0f; });
  run.player().wait(3.0f);
  EXPECT_EQ(run.fuel().fuelAmount, run.fuel().maxFuelAmount) << "standing still burns nothing";

  Cargo& first = run.piece(0);
  Cargo& second = run.piece(1);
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
  EXPECT_FALSE(second.destination->object().isInPlay());
  EXPECT_EQ(run.counter(), "0/3");
  EXPECT_EQ(first.object().parent(), run.holder().cargoHolderPoint.get());
  // Its own zone takes it.
  ASSERT_TRUE(run.player().follow({{0, 0, 60}}) && run.rideInto(TransportRun::at(*first.destination)));
  EXPECT_EQ(run.counter(), "1/3");
  EXPECT_TRUE(second.cargoArrowRed->isInPlay());
  EXPECT_TRUE(run.player().stop());
  run.player().wait(2.0f);
  EXPECT_NEAR(run.fuel().maxFuelAmount - run.fuel().fuelAmount, moving, 2.0f / 60.0f);
}

TEST(Harbour, RunningDryEndsTheLevelAndRestartGivesAFullTank) {
  TransportRun run("Level1");
  ASSERT_TRUE(run.player().follow(kHarbour.legs[0].toCargo) && run.rideInto(TransportRun::at(run.piece(0))));
  // Laps of the open ground by the sheds until the tank is dry.
  const Points lap{{-40, 0, -15}, {40, 0, -15}, {40, 0, -30}, {-40, 0, -30}};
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
  EXPECT_TRUE(run.runtime().events().recorded("store.write").empty());
  run.player().wait(2.0f);
  EXPECT_LT(run.player().bike().speed, 1.0f);

  ASSERT_TRUE(run.pressPanelButton("GameOverCanvas/Dim/Card/Restart"));
  EXPECT_EQ(run.runtime().activeSceneName(), "Level1");
  run.player().wait(0.1f);
  EXPECT_FALSE(run.manager().isGameOver);
  EXPECT_EQ(run.fuel().fuelAmount, run.fuel().maxFuelAmount);
  EXPECT_EQ(run.counter(), "0/3");
  EXPECT_FALSE(run.manager().gameOverCanvas->isInPlay());
  EXPECT_TRUE(run.piece(0).cargoArrowRed->isInPlay());
}

}  // namespace
}  // namespace outrider::testing
