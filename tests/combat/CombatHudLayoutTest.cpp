// The weapon range's controls as a thumb meets them: the driving controls,
// the camera switch and the three fire buttons, on a 1280x720 screen
// and on a tall 2400x1080 phone. Every target is big enough, none overlaps or
// crowds another, and the energy bar and the dashboard stay clear of them.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/core/Runtime.h"
#include "platform/render/Renderer.h"
#include "platform/ui/UiService.h"

namespace outrider::testing {
namespace {

// Every control of the driving HUD and the three fire buttons.
std::vector<std::string> controlsOf(const Runtime& runtime) {
  std::vector<std::string> paths;
  for (const char* hud : {"DrivingHud", "CombatHud"})
    if (SceneObject* canvas = runtime.findByPath(hud))
      for (SceneObject* child : canvas->children())
        if (child->name() != "EnergyBar") paths.push_back(child->path());
  return paths;
}
const std::vector<std::string> kPanels = {"CombatHud/EnergyBar", "Motorbike/Dashboard/Panel", "RangeHud/Broken"};

struct Screen {
  const char* name;
  glm::ivec2 size;
};
void PrintTo(const Screen& screen, std::ostream* out) { *out << screen.name; }

bool apart(const Rect2D& a, const Rect2D& b, float gap) {
  return a.x + a.width + gap <= b.x + 0.5f || b.x + b.width + gap <= a.x + 0.5f ||
         a.y + a.height + gap <= b.y + 0.5f || b.y + b.height + gap <= a.y + 0.5f;
}

class CombatHudLayout : public ::testing::TestWithParam<Screen> {};

TEST_P(CombatHudLayout, EveryTargetIsBigEnoughAndClearOfTheOthers) {
  Runtime runtime(RuntimeConfig{std::filesystem::path(OUTRIDER_SOURCE_DIR) / "assets", {}, 1, true});
  runtime.loadScene("WeaponRange");
  runtime.service<Renderer>().setScreenSize(GetParam().size);
  runtime.frame(1.0f / 60.0f);
  UiService& ui = runtime.service<UiService>();
  const float scale = ui.screen().scale();
  const glm::vec2 screen(GetParam().size);

  const auto controls = controlsOf(runtime);
  ASSERT_GE(controls.size(), 6u + 1u + 3u);  // driving, camera switch, fire
  std::vector<std::pair<std::string, Rect2D>> placed;
  for (const auto& path : controls) {
    SceneObject* control = runtime.findByPath(path);
    ASSERT_NE(control, nullptr) << path;
    auto rect = ui.screenRectOf(*control);
    ASSERT_TRUE(rect) << path;
    EXPECT_GE(std::min(rect->width, rect->height), 104.0f * scale - 0.5f) << path;
    EXPECT_TRUE(rect->x >= 0 && rect->y >= 0 && rect->x + rect->width <= screen.x && rect->y + rect->height <= screen.y)
        << path << " leaves the screen";
    // The control a thumb on its centre reaches is this one.
    EXPECT_EQ(ui.controlAt(rect->centre()), control) << path;
    placed.emplace_back(path, *rect);
  }
  for (size_t i = 0; i < placed.size(); ++i)
    for (size_t j = i + 1; j < placed.size(); ++j)
      EXPECT_TRUE(apart(placed[i].second, placed[j].second, 16.0f * scale - 0.5f))
          << placed[i].first << " crowds " << placed[j].first;
  for (const auto& path : kPanels) {
    auto rect = ui.screenRectOf(*runtime.findByPath(path));
    ASSERT_TRUE(rect) << path;
    for (const auto& [name, control] : placed) EXPECT_TRUE(apart(*rect, control, 0.0f)) << path << " covers " << name;
  }
}

INSTANTIATE_TEST_SUITE_P(Screens, CombatHudLayout,
                         ::testing::Values(Screen{"Reference1280x720", {1280, 720}},
                                           Screen{"TallPhone2400x1080", {2400, 1080}}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace outrider::testing
