// Every button within reach: big enough for a thumb (96 reference pixels
// each way, about 9 mm on a phone), and, for a player with only a pad or the
// arrow keys, reached by the arrows from where the focus first shows, on
// every menu of the game and on the settings panel over it.

#include <gtest/gtest.h>

#include <deque>
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include <glm/glm.hpp>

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

// What a finger could press on the screen as it first stands, with its size
// in reference pixels.
std::map<std::string, glm::vec2> pressable(const Screen& screen) {
  std::map<std::string, glm::vec2> found;
  focusAfter(screen, {}, [&](Runtime& runtime) {
    UiService& ui = runtime.service<UiService>();
    for (Canvas* canvas : ui.canvases(false))
      for (const UiPlacement& placed : ui.layout(*canvas)) {
        const Button* button = placed.object->find<Button>();
        if (!button || !button->isLive() || !button->interactable) continue;
        const auto rect = ui.screenRectOf(*placed.object);
        if (rect && ui.controlAt(rect->centre()) == placed.object)
          found[placed.object->path()] = placed.bounds().size();
      }
  });
  return found;
}

class ThumbSized : public ::testing::TestWithParam<Screen> {};

TEST_P(ThumbSized, EveryButtonIsAtLeast96ReferencePixelsEachWay) {
  for (const auto& [button, size] : pressable(GetParam())) {
    EXPECT_GE(size.x, 96.0f) << button;
    EXPECT_GE(size.y, 96.0f) << button;
  }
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
  for (const auto& [button, size] : pressable(screen)) EXPECT_TRUE(reached.count(button)) << button;
}

const Screen kMenus[] = {{"ConsentPopUp", "ConsentCheck", false},
                         {"MainMenu", "MainMenu", false},
                         {"SettingsPanel", "MainMenu", true},
                         {"GameMode", "GameMode", false},
                         {"CharacterSelect", "CharacterSelect", false},
                         {"WorldSelect", "WorldSelect", false},
                         {"LevelSelectWorld1", "LevelSelectWorld1", false},
                         {"LevelSelectTransport", "LevelSelectTransport", false},
                         {"EnemyNumSelectFightMode", "EnemyNumSelectFightMode", false},
                         {"MapSelectFightMode", "MapSelectFightMode", false},
                         {"Story", "Story", false}};
// The HUDs of the rides: the arrows drive there, so only the size is checked.
const Screen kRides[] = {{"MainGame", "MainGame", false}, {"Islands", "Islands", false},
                         {"Level1", "Level1", false},     {"Levelw1l2", "Levelw1l2", false},
                         {"FightMap", "FightMap", false}, {"TrainingArea", "TrainingArea", false}};
std::string named(const ::testing::TestParamInfo<Screen>& info) { return info.param.name; }

INSTANTIATE_TEST_SUITE_P(Menus, FocusReach, ::testing::ValuesIn(kMenus), named);
INSTANTIATE_TEST_SUITE_P(Menus, ThumbSized, ::testing::ValuesIn(kMenus), named);
INSTANTIATE_TEST_SUITE_P(Rides, ThumbSized, ::testing::ValuesIn(kRides), named);

}  // namespace
}  // namespace outrider
