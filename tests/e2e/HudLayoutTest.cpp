// The combat modes' HUDs as the ride shows them: the pieces drawn on their own
// panels (the energy bar, the counter, the corner buttons) lie clear of each
// other, and the widest count a mode writes at run time fits its counter.
// (The texts the scenes are written with are held to their boxes by the
// front end's text test.)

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

Runtime& loaded(Runtime& runtime, const char* scene) {
  // The arena's widest count: "Enemies 12/12".
  NumberOfEnemies::selectedNumberOfEnemies = 12;
  runtime.loadScene(scene);
  NumberOfEnemies::selectedNumberOfEnemies = 8;  // the count of an arena entered directly
  runtime.frame(1.0f / 60.0f);
  return runtime;
}

class HudPieces : public ::testing::TestWithParam<const char*> {};

TEST_P(HudPieces, KeepClearOfEachOther) {
  Runtime runtime(RuntimeConfig{std::filesystem::path(OUTRIDER_SOURCE_DIR) / "assets", {}, 1, true});
  UiService& ui = loaded(runtime, GetParam()).service<UiService>();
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

class Counter : public ::testing::TestWithParam<const char*> {};

TEST_P(Counter, HoldsTheWidestCountWithRoomToSpare) {
  Runtime runtime(RuntimeConfig{std::filesystem::path(OUTRIDER_SOURCE_DIR) / "assets", {}, 1, true});
  UiService& ui = loaded(runtime, GetParam()).service<UiService>();
  SceneObject* counter = runtime.findByPath("Hud/Enemies/Value");
  ASSERT_NE(counter, nullptr);
  Text& text = *counter->find<Text>();
  // The training area draws 10 to 14 targets; a mission shows its own count.
  if (text.text.starts_with("Targets")) text.SetText("Targets 14/14");
  const auto placed = ui.placementOf(*counter);
  ASSERT_TRUE(placed);
  const auto font = Font::standard(text.bold);
  ASSERT_TRUE(font);
  EXPECT_LE(font->lineWidth(text.text, text.size), placed->rect.width - 16.0f) << "\"" << text.text << "\"";
}

INSTANTIATE_TEST_SUITE_P(CombatModes, HudPieces,
                         ::testing::Values("Levelw1l1", "Levelw2l4", "FightMap", "FightMap2", "TrainingArea",
                                           "WeaponRange", "EnemyLab"),
                         [](const auto& info) { return std::string(info.param); });
INSTANTIATE_TEST_SUITE_P(CombatModes, Counter,
                         ::testing::Values("Levelw1l1", "Levelw2l4", "FightMap", "FightMap2", "TrainingArea"),
                         [](const auto& info) { return std::string(info.param); });

}  // namespace
}  // namespace outrider::testing
