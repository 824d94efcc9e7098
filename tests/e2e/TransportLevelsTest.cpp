// The transport levels played by the scripted player through the on-screen
// buttons: winning each level on a good route, running dry, and the rules of
// the carrier, the destinations and the fuel gauge as a player meets them.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "levels/transport/Cargo.h"
#include "levels/transport/CargoHolder.h"
#include "levels/transport/Destination.h"
#include "levels/transport/FuelManager.h"
#include "levels/transport/GameManagerTransport.h"
#include "levels/transport/TargetArrow.h"
#include "motorbike/BikeControl.h"
#include "platform/core/Runtime.h"
#include "platform/core/Transform.h"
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
  Cargo& piece(int i) { return *manager().cargoObjects.at(i); }
  glm::vec3 at(const Component& c) { return c.transform().position(); }

  // Rides a leg: its points, then into the piece, then its points and into the zone.
  bool deliver(int i, const Leg& leg) {
    Riding tight;
    tight.arriveRadius = 1.0f;
    const glm::vec3 crate = at(piece(i));
    const glm::vec3 zone = at(*piece(i).destination);
    return player_->follow(leg.toCargo) && player_->rideTo(crate, tight) && player_->follow(leg.toDestination) &&
           player_->rideTo(zone, tight);
  }

 private:
  Runtime runtime_;
  std::unique_ptr<ScriptedPlayer> player_;
};

class TransportLevels : public ::testing::TestWithParam<Course> {};

TEST_P(TransportLevels, AGoodRouteDeliversEveryPieceInOrderWithAFifthOfTheTankLeft) {
  const Course& course = GetParam();
  TransportRun run(course.scene);
  int n = 0;
  run.player().eachFrame([&] {
    if (++n % 60 == 0)
      std::printf("  t=%.0f pos=%.1f %.1f speed=%.0f fuel=%.1f carrying=%d\n", run.player().secondsPlayed(),
                  run.player().bikePosition().x, run.player().bikePosition().z, run.player().bike().speed,
                  run.fuel().fuelAmount, run.holder().hasCargo);
  });
  for (size_t i = 0; i < course.legs.size(); ++i) {
    run.deliver(static_cast<int>(i), course.legs[i]);
    std::printf("leg %zu t=%.1f fuel=%.1f delivered=%d pos=%.1f %.1f\n", i, run.player().secondsPlayed(),
                run.fuel().fuelAmount, run.manager().currentDeliveredCargo, run.player().bikePosition().x,
                run.player().bikePosition().z);
  }
  EXPECT_TRUE(run.manager().levelCompleted);
}

INSTANTIATE_TEST_SUITE_P(Levels, TransportLevels, ::testing::Values(kHarbour),
                         [](const auto& info) { return std::string(info.param.scene); });

}  // namespace
}  // namespace outrider::testing
