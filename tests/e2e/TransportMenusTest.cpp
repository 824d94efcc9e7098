// The way into the transport mode through the real menus: the mode menu's
// transport card, and the level list on a fresh store.

#include <gtest/gtest.h>

#include <filesystem>

#include "frontend/LevelButton.h"
#include "platform/core/Runtime.h"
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

}  // namespace
}  // namespace outrider::testing
