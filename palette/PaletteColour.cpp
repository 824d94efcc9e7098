/*
 * Writes the colour of a meaning into whichever views its own object carries. paint does all the
 * work and notes the settings version it used; onAfterFrame compares that number and repaints when
 * it has moved on. onCreate fetches the store that both rely on, so it must run before
 * showMeaning.
 */
#include "palette/PaletteColour.h"

#include "palette/MeaningColours.h"
#include "platform/core/ComponentDefinition.h"
#include "platform/core/SceneObject.h"
#include "platform/render/MeshView.h"
#include "platform/store/StoreService.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiImage.h"

namespace outrider {

namespace {
const ComponentRegistration<PaletteColour> paletteColourRegistration("PaletteColour", [](auto& d) {
  d.field("meaning", &PaletteColour::meaning);
  d.field("glow", &PaletteColour::glow, 0.0f, 4.0f);
  d.field("shownPalette", &PaletteColour::shownPalette);
});

glm::vec4 withAlphaOf(const glm::vec4& old, const glm::vec3& colour) { return glm::vec4(colour, old.a); }
}  // namespace

void PaletteColour::onCreate() {
  store_ = &runtime().service<StoreService>();
  paint();
}

void PaletteColour::onAfterFrame() {
  if (store_->settingsVersion() != paintedVersion_) paint();
}

// Paints at once, because a new meaning or glow does not alter the settings version and
// onAfterFrame would not notice it.
void PaletteColour::showMeaning(Meaning shown, float shownGlow) {
  meaning = shown;
  glow = shownGlow;
  paint();
}

void PaletteColour::paint() {
  paintedVersion_ = store_->settingsVersion();
  shownPalette = store_->settings().palette;
  const glm::vec3 colour = meaningColour(meaning, shownPalette);
  SceneObject& self = object();
  if (MeshView* view = self.find<MeshView>())
    for (Material& m : view->materials) {
      m.colour = withAlphaOf(m.colour, colour);
      // Emission may exceed 1: standard Cargo red of 0.92 with a glow of 2 gives 1.84. A glow of 0
      // puts the emission out.
      m.emission = colour * glow;
    }
  if (UiImage* image = self.find<UiImage>()) image->colour = withAlphaOf(image->colour, colour);
  if (Text* text = self.find<Text>()) text->colour = withAlphaOf(text->colour, colour);
  if (Slider* slider = self.find<Slider>()) slider->fillColour = withAlphaOf(slider->fillColour, colour);
}

}  // namespace outrider
