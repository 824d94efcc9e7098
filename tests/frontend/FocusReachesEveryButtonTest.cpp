// A player with only a pad or the arrow keys must reach every button a finger
// could press: from where the focus first shows, the arrows lead to each one
// on every menu of the game and on the settings panel over it.

#include <gtest/gtest.h>

#include <deque>
#include <filesystem>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "frontend/MenuFocus.h"
#include "frontend/SettingsPanel.h"
#include "platform/core/Runtime.h"
#include "platform/core/SceneObject.h"
#include "platform/input/InputService.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/UiService.h"

namespace outrider {
namespace {

struct Screen {
  const char* name;
  const char* scene;
  bool settingsOpen;  // the settings panel over the scene
};
void PrintTo(const Screen& screen, std::ostream* out) { *out << screen.name; }

const Key kArrows[] = {Key::Up, Key::Down, Key::Left, Key::Right};

// Loads the screen afresh and presses `keys`; the path of the button focused after.
std::string focusAfter(const Screen& screen, const std::vector<Key>& keys,
                       const std::function<void(Runtime&)>& look = nullptr) {
  Runtime runtime(RuntimeConfig{std::filesystem::path(OUTRIDER_SOURCE_DIR) / "assets", {}, 1, true});
  runtime.loadScene(screen.scene);
  runtime.service<MenuFocus>();
  runtime.frame(1.0f / 60.0f);
  if (screen.settingsOpen) SettingsPanel::open(runtime);
  runtime.frame(1.0f / 60.0f);
  InputService& input = runtime.service<InputService>();
  for (Key key : keys) {
    input.queue(KeyInput{key, true});
    runtime.frame(1.0f / 60.0f);
    input.queue(KeyInput{key, false});
    runtime.frame(1.0f / 60.0f);
  }
  if (look) look(runtime);
  const Button* focused = runtime.service<MenuFocus>().focused();
  return focused ? focused->object().path() : "";
}

// What a finger could press on the screen as it first stands.
std::set<std::string> pressable(const Screen& screen) {
  std::set<std::string> found;
  focusAfter(screen, {}, [&](Runtime& runtime) {
    UiService& ui = runtime.service<UiService>();
    for (Canvas* canvas : ui.canvases(false))
      for (const UiPlacement& placed : ui.layout(*canvas)) {
        const Button* button = placed.object->find<Button>();
        if (!button || !button->isLive() || !button->interactable) continue;
        const auto rect = ui.screenRectOf(*placed.object);
        if (rect && ui.controlAt(rect->centre()) == placed.object) found.insert(placed.object->path());
      }
  });
  return found;
}

class FocusReach : public ::testing::TestWithParam<Screen> {};

TEST_P(FocusReach, TheArrowsLeadToEveryButtonAFingerCouldPress) {
  const Screen& screen = GetParam();
  // Each button the focus can reach, with the keys that lead there.
  std::map<std::string, std::vector<Key>> reached;
  std::deque<std::vector<Key>> paths{{Key::Down}};  // the first press shows the focus where it starts
  while (!paths.empty()) {
    const std::vector<Key> path = paths.front();
    paths.pop_front();
    const std::string at = focusAfter(screen, path);
    if (at.empty() || reached.count(at)) continue;
    reached[at] = path;
    for (Key arrow : kArrows) {
      std::vector<Key> further = path;
      further.push_back(arrow);
      paths.push_back(further);
    }
  }
  const std::set<std::string> buttons = pressable(screen);
  for (const std::string& button : buttons) EXPECT_TRUE(reached.count(button)) << button;
}

INSTANTIATE_TEST_SUITE_P(Menus, FocusReach,
                         ::testing::Values(Screen{"ConsentPopUp", "ConsentCheck", false},
                                           Screen{"MainMenu", "MainMenu", false},
                                           Screen{"SettingsPanel", "MainMenu", true},
                                           Screen{"GameMode", "GameMode", false},
                                           Screen{"CharacterSelect", "CharacterSelect", false},
                                           Screen{"WorldSelect", "WorldSelect", false},
                                           Screen{"LevelSelectWorld1", "LevelSelectWorld1", false},
                                           Screen{"LevelSelectTransport", "LevelSelectTransport", false},
                                           Screen{"EnemyNumSelectFightMode", "EnemyNumSelectFightMode", false},
                                           Screen{"MapSelectFightMode", "MapSelectFightMode", false},
                                           Screen{"Story", "Story", false}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace outrider
