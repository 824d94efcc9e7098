/*
 * Builds a mission scene as JSON, loads it into the runtime that BikeFixture provides and gives
 * tests short ways to reach its parts. load() comes first: it writes the settings and the two menu
 * scenes, wires the manager to the other objects by their paths, then loads the scene and runs one
 * frame. After that a test calls the manager, energy or bike directly, steps time with seconds(),
 * and checks the result through shown(), storedUnlock() and logged(). The lookups search the live
 * runtime, so they fail once another scene has replaced the level.
 */
#pragma once
// A small mission level in a throw-away assets folder: the manager and the
// player's energy on "GameController", the game's own bike created at a start
// point over a flat floor, the chase camera, a HUD with the counter, reset and
// menu buttons, the pause, level-complete and game-over panels, the fade,
// the loading overlay, level music and (unless left out) the advertising
// manager. The clock is stepped by hand at 60 frames a second.

#include <filesystem>
#include <string>

#include <nlohmann/json.hpp>

#include "combat/EnergyManager.h"
#include "levels/GameManagerStandardLevel.h"
#include "motorbike/BikeControl.h"
#include "motorbike/BikeFixture.h"
#include "platform/core/Runtime.h"
#include "platform/store/StoreService.h"

namespace outrider::testing {

using Json = nlohmann::json;

// The defaults make a complete level, so a test names just what it changes, as in
// load({.withAdverts = false}).
struct MissionScene {
  int enemies = 3;
  bool withAdverts = true;
  bool withMusic = true;
  Json extraObjects = Json::array();
};

class MissionFixture : public BikeFixture {
 protected:
  void load(const MissionScene& scene = {}) {
    useGameBike();
    write(root_ / "settings.json", R"({"ads": {"interstitialAdUnit": "pub-1/2", "loadSeconds": 0.1}})");
    writeScene("MainMenu", R"({"objects": []})");
    writeScene("LevelSelectWorld2", R"({"objects": []})");
    Json manager = {{"type", "GameManagerStandardLevel"},
                    {"numberOfEnemies", scene.enemies},
                    {"playerBikes", {"Motorbike"}},
                    {"worldNumber", 2},
                    {"levelToUnlock", 3},
                    {"enemiesText", "Hud/Enemies"},
                    {"energyManager", "GameController"},
                    {"uiCanvas", "Hud"},
                    {"gameOverCanvas", "GameOver"},
                    {"levelCompleteCanvas", "LevelComplete"},
                    {"resetButton", "Hud/Reset"},
                    {"menuButton", "Hud/Menu"},
                    {"bikeStartingPoint", "Start"},
                    {"loadingScreenCanvas", "Loading"},
                    {"fadeBlackImageCanvas", "Fade"}};
    // Without music only the manager's link is left out; the LevelMusic object stays in the scene.
    // Adverts work the other way: the object itself is missing.
    if (scene.withMusic) manager["music"] = "LevelMusic";
    Json objects = Json::array({
        {{"name", "Floor"}, {"position", {0, -0.5, 0}}, {"components", {{{"type", "BoxCollider"}, {"size", {400, 1, 400}}}}}},
        {{"name", "Camera"}, {"tag", "MainCamera"}, {"components", {{{"type", "Camera"}}, {{"type", "BikeCamera"}}}}},
        {{"name", "Start"}, {"position", {5, 0.75, -20}}, {"rotation", {0, 90, 0}}},
        {{"name", "GameController"},
         {"tag", "GameController"},
         {"components", {manager, {{"type", "EnergyManager"}, {"energyBarFill", "Hud/EnergyBar/Fill"}}}}},
        {{"name", "Hud"},
         {"children",
          {{{"name", "Enemies"}, {"components", {{{"type", "Text"}}}}},
           {{"name", "Control"}},
           {{"name", "EnergyBar"}, {"children", {{{"name", "Fill"}}}}},
           {{"name", "Reset"}, {"components", {{{"type", "Button"}}}}},
           {{"name", "Menu"}, {"components", {{{"type", "Button"}}}}}}}},
        {{"name", "Pause"}, {"active", false}},
        {{"name", "GameOver"}, {"active", false}},
        {{"name", "LevelComplete"}, {"active", false}},
        {{"name", "Loading"}, {"active", false}},
        {{"name", "Fade"}, {"active", false}},
        {{"name", "LevelMusic"}, {"components", {{{"type", "AudioSource"}, {"clip", "menuMusic"}, {"loop", true}}}}},
    });
    if (scene.withAdverts) objects.push_back({{"name", "AdmobManager"}, {"components", {{{"type", "AdMobManager"}}}}});
    for (const auto& extra : scene.extraObjects) objects.push_back(extra);
    // Switched on before the scene loads, so that events from the load and the first frame are
    // recorded too.
    runtime_->events().keepInMemory(true);
    loadScene(Json({{"objects", objects}}).dump());
    // One frame lets the manager start and set bikeControl, which bike() follows without a check.
    frames(1);
  }

  // Adding a half rounds to the nearest frame; plain truncation could lose one when a product such
  // as 1.4 * 60 falls just short of 84.
  void seconds(float s) { frames(static_cast<int>(s * 60.0f + 0.5f)); }

  GameManagerStandardLevel& manager() { return component<GameManagerStandardLevel>("GameController"); }
  EnergyManager& energy() { return component<EnergyManager>("GameController"); }
  BikeControl& bike() { return *manager().bikeControl; }
  glm::vec3 bikePosition() { return bike().transform().position(); }
  SceneObject& object(const std::string& path) {
    // Goes through the object list because the panels start inactive, and skips destroyed objects
    // so that a leftover with the same path is not returned.
    for (const auto& owned : runtime_->allObjects())
      if (owned->path() == path && !owned->isDestroyed()) return *owned;
    throw std::runtime_error("no object " + path);
  }
  // A path that does not exist throws instead of counting as hidden, so a mistyped name cannot
  // pass a check for false.
  bool shown(const std::string& path) { return object(path).isInPlay(); }
  int storedUnlock(int world, int level) {
    // World 2, level 3 gives Levelw2l3. A missing key reads as 0, the same as a stored 0.
    return StoreService::of(*runtime_).readInt("Levelw" + std::to_string(world) + "l" + std::to_string(level), 0);
  }
  size_t logged(const char* event) { return runtime_->events().recorded(event).size(); }
};

}  // namespace outrider::testing
