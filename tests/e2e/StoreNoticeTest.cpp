// A device whose store cannot keep progress: the main menu tells the player
// once, in a dark box low on the left, and the box goes after a few seconds
// or on a tap. The store is made unusable by a file where its folder should
// be, which stops root as well as anyone else.

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "e2e/DrawnFrame.h"
#include "e2e/GameRun.h"

namespace outrider::e2e {
namespace {

const std::string kNotice = "StoreNotice/Panel";

void makeStoreUnusable(const GameRun& run) {
  std::filesystem::remove_all(run.dir() / "data");
  std::ofstream(run.dir() / "data") << "a file where the data folder should be";
}

bool active(const GameRun& run, const std::string& path) {
  Json object = run.object(path);
  return !object.is_null() && object["active"].get<bool>();
}

// The left margin of the box, clear of its text, as fractions of the frame.
double noticeMargin(const Frame& frame) { return frame.brightness(0.035, 0.86, 0.065, 0.93); }

TEST(StoreNotice, AStoreThatCannotBeWrittenIsToldOnScreenOnce) {
  GameRun run("store-notice-shown");
  makeStoreUnusable(run);
  const std::string shot = run.path("notice.png");
  run.extra({"--screenshot", shot});
  ASSERT_EQ(run.play("MainMenu", 1.0f), 0) << run.stderrText();
  EXPECT_TRUE(active(run, kNotice));
  EXPECT_EQ(run.component(kNotice + "/Message", "Text")["text"], "Progress can't be saved on this device");
  EXPECT_EQ(run.events("store.notice").size(), 1u);
  const Frame frame(shot);
  ASSERT_GT(frame.width, 0) << "no screenshot at " << shot;

  // A good store: no notice, the ground shows where the box would be.
  GameRun good("store-notice-good");
  const std::string goodShot = good.path("good.png");
  good.extra({"--screenshot", goodShot});
  ASSERT_EQ(good.play("MainMenu", 1.0f), 0) << good.stderrText();
  EXPECT_FALSE(active(good, kNotice));
  EXPECT_TRUE(good.events("store.notice").empty());
  const Frame goodFrame(goodShot);
  ASSERT_GT(goodFrame.width, 0);
  EXPECT_LT(noticeMargin(frame), 0.6 * noticeMargin(goodFrame)) << "the dark box is not on screen";
}

// The back key closes the box first, as it closes any panel, rather than
// leaving the game from under it.
TEST(StoreNotice, GoesAfterAFewSecondsOrOnATapOrTheBackKey) {
  struct Case {
    const char* name;
    std::vector<Json> input;
    float seconds;
  };
  const Case cases[] = {
      {"left alone", {}, 6.0f},
      {"tapped twice",
       {{{"t", 1.0}, {"press", "StoreNotice.Dismiss"}},
        {{"t", 1.05}, {"release", "StoreNotice.Dismiss"}},
        {{"t", 1.2}, {"press", "StoreNotice.Dismiss"}},
        {{"t", 1.25}, {"release", "StoreNotice.Dismiss"}}},
       1.5f},
      {"back key", {{{"t", 1.0}, {"key", "escape"}, {"down", true}}, {{"t", 1.05}, {"key", "escape"}, {"down", false}}},
       1.5f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    GameRun run(std::string("store-notice-") + c.name);
    makeStoreUnusable(run);
    if (!c.input.empty()) run.input(c.input);
    ASSERT_EQ(run.play("MainMenu", c.seconds), 0) << run.stderrText();
    EXPECT_FALSE(active(run, kNotice));
    EXPECT_EQ(run.events("store.notice").size(), 1u);
    EXPECT_TRUE(run.calls("ExitGame").empty());
  }
}

// Back on the main menu later in the same session the player is not told again.
TEST(StoreNotice, IsNotToldAgainOnReturningToTheMainMenu) {
  GameRun run("store-notice-once");
  makeStoreUnusable(run);
  run.input({{{"t", 0.5}, {"press", "MainMenu.PlayGame"}},
             {{"t", 0.55}, {"release", "MainMenu.PlayGame"}},
             {{"t", 3.0}, {"press", "GameModeController.BackToMainMenu"}},
             {{"t", 3.05}, {"release", "GameModeController.BackToMainMenu"}}});
  ASSERT_EQ(run.play("MainMenu", 6.0f), 0) << run.stderrText();
  std::vector<std::string> scenes;
  for (const auto& e : run.events("scene.loaded")) scenes.push_back(e["scene"]);
  ASSERT_EQ(scenes, (std::vector<std::string>{"MainMenu", "GameMode", "MainMenu"}));
  EXPECT_EQ(run.events("store.notice").size(), 1u);
  EXPECT_FALSE(active(run, kNotice));
}

}  // namespace
}  // namespace outrider::e2e
