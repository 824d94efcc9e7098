#pragma once
// The shared scene fixture, with the game's own bike for the bike's component tests.

#include <filesystem>
#include <string>

#include "support/SceneFixture.h"

namespace outrider::testing {

class BikeFixture : public SceneFixture {
 protected:
  // The game's own bike template and its rider's animation, for scenes that hold the bike.
  // The armed bike also needs the templates of its pools and effects, and the
  // layers that keep its shots off it.
  void useGameBike() {
    const std::filesystem::path assets = std::filesystem::path(OUTRIDER_SOURCE_DIR) / "assets";
    std::filesystem::create_directories(root_ / "animations");
    std::filesystem::copy(assets / "templates", root_ / "templates",
                          std::filesystem::copy_options::overwrite_existing | std::filesystem::copy_options::recursive);
    std::filesystem::copy_file(assets / "animations" / "Rider.json", root_ / "animations" / "Rider.json");
    std::filesystem::copy_file(assets / "settings.json", root_ / "settings.json");
  }
};

}  // namespace outrider::testing
