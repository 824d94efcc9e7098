#pragma once
// A transport level loaded from the game's own assets and played by the
// scripted player, with good routes through each level and what the tests
// read back from the scene.

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "frontend/SavedKeys.h"
#include "levels/transport/Cargo.h"
#include "levels/transport/CargoHolder.h"
#include "levels/transport/Destination.h"
#include "levels/transport/FuelManager.h"
#include "levels/transport/GameManagerTransport.h"
#include "levels/transport/TargetArrow.h"
#include "platform/core/Runtime.h"
#include "platform/core/Transform.h"
#include "platform/store/StoreService.h"
#include "platform/ui/Text.h"
#include "support/ScriptedPlayer.h"

namespace outrider::testing {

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
inline void PrintTo(const Course& course, std::ostream* out) { *out << course.scene; }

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
    player_->endWhen([this] { return runOver(); });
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

  bool runOver() { return manager().isGameOver || manager().levelCompleted; }
  bool rideInto(const glm::vec3& point) {
    Riding tight;
    tight.arriveRadius = 1.0f;
    return player_->rideTo(point, tight);
  }
  // Rides at a point until `done` holds, as a player rides on into a trigger
  // and stops aiming once it has taken the bike.
  bool rideUntil(const glm::vec3& point, const std::function<bool()>& done) {
    player_->endWhen([this, &done] { return done() || runOver(); });
    rideInto(point);
    player_->endWhen([this] { return runOver(); });
    return done();
  }
  // Rides a leg: its points, then into the piece, then its points and into the zone.
  bool deliver(int i, const Leg& leg) {
    Destination& zone = *piece(i).destination;
    return player_->follow(leg.toCargo) && rideUntil(at(piece(i)), [&] { return holder().hasCargo; }) &&
           player_->follow(leg.toDestination) && rideUntil(at(zone), [&] { return zone.delivered; });
  }
  // Lets go of the driving buttons, closes the advert if one came up (its
  // close button shows after a moment), then presses a panel button.
  bool pressPanelButton(const std::string& button) {
    player_->endWhen(nullptr);
    player_->releaseAll();
    return player_->closeAdvert() && player_->tap(button);
  }

 private:
  Runtime runtime_;
  std::unique_ptr<ScriptedPlayer> player_;
};
}  // namespace outrider::testing
