// Every written text of every scene, and of the panels copied in during play,
// stays on the card or button it is painted on and off the buttons and texts
// beside it. Every panel is shown at once for this, so texts of panels that
// only open later are measured too; what the game writes at run time (scores,
// counters) is not.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "platform/core/Runtime.h"
#include "platform/core/SceneObject.h"
#include "platform/render/Font.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiService.h"

namespace outrider {
namespace {

const std::filesystem::path kAssets = std::filesystem::path(OUTRIDER_SOURCE_DIR) / "assets";
constexpr float kSlack = 2.0f;  // reference pixels: the outline and rounding

std::string contentOf(const std::filesystem::path& file) {
  std::ifstream in(file);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}
std::vector<std::string> namesIn(const std::filesystem::path& folder) {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(folder))
    if (entry.path().extension() == ".json") names.push_back(entry.path().stem().string());
  std::sort(names.begin(), names.end());
  return names;
}
// Screen templates that no scene places at load (the scenes' own test lays
// out the others where they stand): the panels copied in during play.
std::vector<std::string> panelsCopiedInPlay() {
  std::string scenes;
  for (const std::string& scene : namesIn(kAssets / "scenes"))
    scenes += contentOf(kAssets / "scenes" / (scene + ".json"));
  std::vector<std::string> panels;
  for (const std::string& name : namesIn(kAssets / "templates"))
    if (contentOf(kAssets / "templates" / (name + ".json")).find("\"Canvas\"") != std::string::npos &&
        scenes.find("\"template\": \"" + name + "\"") == std::string::npos)
      panels.push_back(name);
  return panels;
}

glm::vec2 toCanvas(const UiPlacement& placed, glm::vec2 p) { return glm::vec2(placed.toCanvas * glm::vec3(p, 1.0f)); }

// Where the letters of a text land, in canvas units.
Rect2D inkOf(const UiPlacement& placed, const Font& font) {
  const Text& text = *placed.text;
  TextBoxOptions options;
  options.align = text.align;
  options.verticalAlign = text.verticalAlign;
  options.wrap = text.wrap;
  glm::vec2 low(INFINITY), high(-INFINITY);
  for (const GlyphQuad& quad : font.layout(text.text, text.size, placed.rect.size(), options).quads)
    for (glm::vec2 corner : {quad.min, quad.max}) {
      const glm::vec2 p = toCanvas(placed, placed.rect.min() + corner);
      low = glm::min(low, p);
      high = glm::max(high, p);
    }
  return {low.x, low.y, high.x - low.x, high.y - low.y};
}

bool inside(const Rect2D& ink, const Rect2D& box) {
  return ink.x >= box.x - kSlack && ink.y >= box.y - kSlack && ink.x + ink.width <= box.x + box.width + kSlack &&
         ink.y + ink.height <= box.y + box.height + kSlack;
}
bool overlap(const Rect2D& a, const Rect2D& b) {
  return a.x + kSlack < b.x + b.width && b.x + kSlack < a.x + a.width && a.y + kSlack < b.y + b.height &&
         b.y + kSlack < a.y + a.height;
}
bool isBelow(const std::vector<UiPlacement>& layout, int element, int ancestor) {
  for (int at = layout[element].parent; at >= 0; at = layout[at].parent)
    if (at == ancestor) return true;
  return false;
}
// The panel, card or button a text is painted on: its nearest parent with an
// image behind it (a sign drawn on its own is not a background).
int paintedOn(const std::vector<UiPlacement>& layout, int element) {
  for (int at = layout[element].parent; at >= 0; at = layout[at].parent)
    if (layout[at].image && layout[at].image->shape != ImageShape::Icon) return at;
  return 0;  // the canvas
}

// What is wrong with the texts of the screen canvases, one line each: a text
// whose letters leave the card or button it is painted on, or run over a
// button or another text on that card.
std::string textsThatRunOver(Runtime& runtime) {
  for (const auto& object : runtime.allObjects())
    if (!object->isDestroyed()) object->setShown(true);
  std::ostringstream wrong;
  UiService& ui = runtime.service<UiService>();
  for (const Canvas* canvas : ui.canvases(false)) {
    const std::vector<UiPlacement> layout = ui.layout(*canvas);
    std::vector<Rect2D> inks(layout.size());
    for (size_t i = 0; i < layout.size(); ++i) {
      const Text* text = layout[i].text;
      if (!text || text->text.empty()) continue;
      const auto font = Font::standard(text->bold);
      if (!font) return "DejaVu Sans (fonts-dejavu-core) is not installed";
      inks[i] = inkOf(layout[i], *font);
    }
    for (size_t i = 0; i < layout.size(); ++i) {
      if (inks[i].width <= 0.0f) continue;
      const UiPlacement& placed = layout[i];
      const int card = paintedOn(layout, int(i));
      if (!inside(inks[i], layout[card].bounds()))
        wrong << "  " << placed.object->path() << " \"" << placed.text->text << "\" leaves "
              << layout[card].object->path() << "\n";
      for (size_t j = 0; j < layout.size(); ++j) {
        if (j == i || !isBelow(layout, int(j), card) || isBelow(layout, int(i), int(j))) continue;
        const bool button = layout[j].receivesPointer && layout[j].catchesPointer;
        const bool laterText = j > i && inks[j].width > 0.0f;
        if ((button && overlap(inks[i], layout[j].bounds())) || (laterText && overlap(inks[i], inks[j])))
          wrong << "  " << placed.object->path() << " \"" << placed.text->text << "\" runs over "
                << layout[j].object->path() << "\n";
      }
    }
  }
  return wrong.str();
}

class SceneTexts : public ::testing::TestWithParam<std::string> {};

TEST_P(SceneTexts, StayInsideTheirBoxes) {
  Runtime runtime(RuntimeConfig{kAssets, {}, 1, true});
  runtime.loadScene(GetParam());
  EXPECT_EQ(textsThatRunOver(runtime), "");
}

INSTANTIATE_TEST_SUITE_P(Every, SceneTexts, ::testing::ValuesIn(namesIn(kAssets / "scenes")),
                         [](const auto& info) { return info.param; });

class TemplateTexts : public ::testing::TestWithParam<std::string> {};

TEST_P(TemplateTexts, StayInsideTheirBoxes) {
  Runtime runtime(RuntimeConfig{kAssets, {}, 1, true});
  runtime.loadScene("Example");
  runtime.copyTemplate(GetParam(), glm::vec3(0.0f), glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
  EXPECT_EQ(textsThatRunOver(runtime), "");
}

INSTANTIATE_TEST_SUITE_P(Every, TemplateTexts, ::testing::ValuesIn(panelsCopiedInPlay()),
                         [](const auto& info) { return info.param; });

}  // namespace
}  // namespace outrider
