// Every text of the combat modes' screens, with every panel of the scene
// opened at once: no line runs out of the box it is laid out in, where it
// would be cut off or run into the button beside it.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "enemies/NumberOfEnemies.h"
#include "platform/core/Runtime.h"
#include "platform/core/SceneObject.h"
#include "platform/render/Font.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiService.h"

namespace outrider::testing {
namespace {

// Lines wider than their box, as "path: text (width > box)".
std::vector<std::string> overflowing(Runtime& runtime) {
  std::vector<std::string> found;
  UiService& ui = runtime.service<UiService>();
  for (Canvas* canvas : ui.canvases(false))
    for (const UiPlacement& placed : ui.layout(*canvas)) {
      // A box of no width centres its line on a point: nothing to run out of.
      if (!placed.text || placed.text->text.empty() || placed.rect.width <= 0.0f) continue;
      const Text& text = *placed.text;
      const auto font = Font::standard(text.bold);
      if (!font) continue;
      const float width = text.wrap ? font->measure(text.text, text.size, placed.rect.width).x
                                    : font->lineWidth(text.text, text.size);
      if (width > placed.rect.width + 1.0f)
        found.push_back(placed.object->path() + ": \"" + text.text + "\" (" + std::to_string(int(width)) + " > " +
                        std::to_string(int(placed.rect.width)) + ")");
    }
  return found;
}

class TextsFit : public ::testing::TestWithParam<const char*> {};

TEST_P(TextsFit, OnEveryPanelOfTheScene) {
  Runtime runtime(RuntimeConfig{std::filesystem::path(OUTRIDER_SOURCE_DIR) / "assets", {}, 1, true});
  // The arena's widest count: "Enemies 12/12".
  NumberOfEnemies::selectedNumberOfEnemies = 12;
  runtime.loadScene(GetParam());
  NumberOfEnemies::selectedNumberOfEnemies = 8;  // the count of an arena entered directly
  runtime.frame(1.0f / 60.0f);
  // Every canvas up at once: the panels are hidden until their moment.
  for (const auto& object : runtime.allObjects())
    if (!object->isDestroyed() && object->find<Canvas>()) object->setShown(true);
  if (SceneObject* settingsButton = runtime.findByName("Settings")) settingsButton->notify("OpenSettings");
  runtime.frame(1.0f / 60.0f);
  for (const std::string& line : overflowing(runtime)) ADD_FAILURE() << line;
}

// Pieces of a HUD drawn on their own panels (the energy bar, the counter, the
// corner buttons), as the ride shows them: none lies over another.
class HudPieces : public ::testing::TestWithParam<const char*> {};

TEST_P(HudPieces, KeepClearOfEachOther) {
  Runtime runtime(RuntimeConfig{std::filesystem::path(OUTRIDER_SOURCE_DIR) / "assets", {}, 1, true});
  runtime.loadScene(GetParam());
  runtime.frame(1.0f / 60.0f);
  UiService& ui = runtime.service<UiService>();
  for (Canvas* canvas : ui.canvases(false)) {
    const std::vector<UiPlacement> placed = ui.layout(*canvas);
    std::vector<const UiPlacement*> pieces;
    for (const UiPlacement& p : placed)
      if (p.parent == 0 && p.image) pieces.push_back(&p);
    for (size_t i = 0; i < pieces.size(); ++i)
      for (size_t j = i + 1; j < pieces.size(); ++j) {
        const Rect2D a = pieces[i]->bounds(), b = pieces[j]->bounds();
        const float across = std::min(a.x + a.width, b.x + b.width) - std::max(a.x, b.x);
        const float down = std::min(a.y + a.height, b.y + b.height) - std::max(a.y, b.y);
        if (across > 0.5f && down > 0.5f)
          ADD_FAILURE() << pieces[i]->object->path() << " and " << pieces[j]->object->path() << " overlap by "
                        << across << " x " << down;
      }
  }
}

INSTANTIATE_TEST_SUITE_P(CombatModes, TextsFit,
                         ::testing::Values("Levelw1l1", "Levelw2l4", "FightMap", "FightMap2", "TrainingArea",
                                           "WeaponRange", "EnemyLab", "EnemyNumSelectFightMode",
                                           "MapSelectFightMode", "LevelSelectWorld1", "LevelSelectWorld2", "Story"),
                         [](const auto& info) { return std::string(info.param); });
INSTANTIATE_TEST_SUITE_P(CombatModes, HudPieces,
                         ::testing::Values("Levelw1l1", "Levelw2l4", "FightMap", "FightMap2", "TrainingArea",
                                           "WeaponRange", "EnemyLab"),
                         [](const auto& info) { return std::string(info.param); });

}  // namespace
}  // namespace outrider::testing
