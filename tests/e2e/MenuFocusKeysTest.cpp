// The real program's menus on the keyboard alone: the arrows and W A S D move
// the focus, Enter presses what it is on; a tap never shows it.

#include <gtest/gtest.h>

#include "e2e/GameRun.h"

namespace outrider::e2e {
namespace {

std::vector<Json> taps(const std::vector<std::string>& keys, double from) {
  std::vector<Json> lines;
  double t = from;
  for (const std::string& key : keys) {
    lines.push_back({{"t", t}, {"key", key}, {"down", true}});
    lines.push_back({{"t", t + 0.05}, {"key", key}, {"down", false}});
    t += 0.2;
  }
  return lines;
}

TEST(MenuFocusKeys, ArrowsWalkTheMainMenuAndEnterPresses) {
  GameRun run("menu-keys");
  // Shows the focus on PLAY, down to RATE, S to MORE GAMES, W and up back to PLAY, press.
  run.input(taps({"down", "down", "s", "w", "up", "enter"}, 0.5));
  ASSERT_EQ(run.play("MainMenu", 2.0f), 0) << run.stderrText();
  ASSERT_EQ(run.calls("PlayGame").size(), 1u);
  EXPECT_TRUE(run.calls("RateGame").empty());
  EXPECT_TRUE(run.calls("MoreGamesLoad").empty());
}

TEST(MenuFocusKeys, TheFocusMarkSitsOnTheFocusedButtonOnly) {
  GameRun run("menu-mark");
  run.input(taps({"down", "down"}, 0.5));
  ASSERT_EQ(run.play("MainMenu", 1.2f), 0) << run.stderrText();
  EXPECT_FALSE(run.object("Menu/Rate/Focus").is_null());
  EXPECT_TRUE(run.object("Menu/Play/Focus").is_null()) << "the mark moved with the focus";

  GameRun touch("menu-touch");
  touch.input({{{"t", 0.5}, {"pointer", "down"}, {"x", 10}, {"y", 10}}, {{"t", 0.6}, {"pointer", "up"}}});
  ASSERT_EQ(touch.play("MainMenu", 1.0f), 0) << touch.stderrText();
  const Json state = touch.state();  // held: the loop must not walk a temporary's insides
  for (const Json& o : state["objects"]) EXPECT_NE(o["name"], "Focus") << "a touch player never sees it";
}

}  // namespace
}  // namespace outrider::e2e
