// The way into the transport mode through the real menus: the mode menu's
// transport card, and the level list on a fresh store.

#include <gtest/gtest.h>

#include <filesystem>

#include "e2e/GameRun.h"
#include "frontend/LevelButton.h"
#include "platform/core/Runtime.h"
#include "platform/input/InputService.h"
#include "platform/ui/UiImage.h"
#include "support/ScriptedPlayer.h"

namespace outrider::testing {
namespace {

TEST(TransportMenus, TheTransportCardLeadsToALevelListWhereOnlyTheFirstLevelIsOpen) {
  Runtime runtime(RuntimeConfig{std::filesystem::path(OUTRIDER_SOURCE_DIR) / "assets", {}, 1, true});
  runtime.loadScene("GameMode");
  ScriptedPlayer player(runtime);
  ASSERT_TRUE(player.tap("GameModeManager.PlayTransportMode"));
  ASSERT_EQ(runtime.activeSceneName(), "LevelSelectTransport");
  player.wait(0.1f);

  for (const char* locked : {"Levels/Level2/Button", "Levels/Level3/Button"}) {
    SceneObject* button = runtime.findByPath(locked);
    ASSERT_NE(button, nullptr) << locked;
    EXPECT_FALSE(button->find<LevelButton>()->unlocked);
    EXPECT_EQ(button->find<UiImage>()->icon, Icon::Lock);
    EXPECT_FALSE(runtime.findByPath(std::string(locked) + "/Ride")->isInPlay()) << "no RIDE on a locked level";
    ASSERT_TRUE(player.tap(locked));
    EXPECT_EQ(runtime.activeSceneName(), "LevelSelectTransport");
    EXPECT_EQ(runtime.findByName("LoadingScreen"), nullptr);
  }
  ASSERT_TRUE(player.tap("Levels/Level1/Button"));
  EXPECT_EQ(runtime.activeSceneName(), "Level1");
}

// A level's whole tile is its button, as every card of the menus is: a thumb
// on the yellow RIDE, the level's name or its title rides too.
TEST(TransportMenus, ATapAnywhereOnAnOpenLevelsTileOpensTheLevel) {
  for (const char* part : {"Levels/Level1/Button/Ride", "Levels/Level1/Place", "Levels/Level1/Title"}) {
    Runtime runtime(RuntimeConfig{std::filesystem::path(OUTRIDER_SOURCE_DIR) / "assets", {}, 1, true});
    runtime.loadScene("LevelSelectTransport");
    ScriptedPlayer player(runtime);
    player.wait(0.1f);
    ASSERT_TRUE(player.tap(part));
    EXPECT_EQ(runtime.activeSceneName(), "Level1") << part;
  }
}

// A bike wedged against a wall burns no fuel, so the level would never end:
// the HUD's own button still leads out while the throttle is held.
TEST(TransportMenus, FlatOutIntoTheTownWallTheRiderCanStillLeaveForTheLevelList) {
  Runtime runtime(RuntimeConfig{std::filesystem::path(OUTRIDER_SOURCE_DIR) / "assets", {}, 1, true});
  runtime.loadScene("Level3");
  ScriptedPlayer player(runtime);
  Riding flatOut;
  flatOut.cruiseSpeed = 200.0f;
  flatOut.timeoutSeconds = 6.0f;
  player.rideTo({-120.0f, 0.0f, -72.0f}, flatOut);  // beyond the wall, straight ahead of the start
  EXPECT_LT(player.bikePosition().x, -60.0f);
  EXPECT_GT(player.bikePosition().x, -80.0f) << "the town wall holds";
  ASSERT_TRUE(player.hold("AccelerateButton", true));
  ASSERT_TRUE(player.tap("TransportHud/LevelsButton"));
  EXPECT_EQ(runtime.activeSceneName(), "LevelSelectTransport");
}

// The real program on the first level: a ride on the throttle burns fuel, the
// dump shows the tank and the counter, and the HUD's button leads to the list.
TEST(TransportMenus, TheProgramRidesTheHarbourAndLeavesForTheLevelList) {
  e2e::GameRun run("transport-harbour");
  run.input({{{"t", 0.5}, {"press", "AccelerateButton"}}, {{"t", 2.5}, {"release", "AccelerateButton"}},
             {{"t", 4.0}, {"press", "TransportHud/LevelsButton"}}, {{"t", 4.05}, {"release", "TransportHud/LevelsButton"}}});
  ASSERT_EQ(run.play("Level1", 3.9f), 0) << run.stderrText();
  const e2e::Json fuel = run.component("GameController", "FuelManager");
  ASSERT_FALSE(fuel.is_null());
  EXPECT_LT(fuel["fuelAmount"].get<double>(), fuel["maxFuelAmount"].get<double>() - 1.0);
  EXPECT_GT(fuel["fuelAmount"].get<double>(), fuel["maxFuelAmount"].get<double>() - 3.5);
  EXPECT_EQ(run.component("TransportHud/Cargo/Value", "Text")["text"], "0/3");

  ASSERT_EQ(run.play("Level1", 4.5f), 0) << run.stderrText();
  const auto asked = run.events("scene.load-requested");
  ASSERT_EQ(asked.size(), 1u);
  EXPECT_EQ(asked[0]["scene"], "LevelSelectTransport");
}

// The phone's back key: from a level to the level list, from there to the mode menu.
TEST(TransportMenus, TheBackKeyLeadsFromALevelToTheListAndOnToTheModeMenu) {
  Runtime runtime(RuntimeConfig{std::filesystem::path(OUTRIDER_SOURCE_DIR) / "assets", {}, 1, true});
  runtime.loadScene("Level2");
  ScriptedPlayer player(runtime);
  auto back = [&] {
    runtime.service<InputService>().queue(KeyInput{Key::Escape, true});
    runtime.service<InputService>().queue(KeyInput{Key::Escape, false});
    player.wait(0.1f);
  };
  back();
  ASSERT_EQ(runtime.activeSceneName(), "LevelSelectTransport");
  back();
  EXPECT_EQ(runtime.activeSceneName(), "GameMode");
}

}  // namespace
}  // namespace outrider::testing
