/*
 * Loads a small scene whose objects each name a meaning, and checks that the stored palette
 * setting reaches their materials, HUD images, texts and sliders. The setting goes in through
 * StoreService, and the colours are read back from the components and compared with meaningColour.
 * The cases differ in when the palette changes: before loading, while the scene runs, while an
 * object is hidden, or after it took another meaning. A last case checks that scene data with an
 * unknown meaning is refused.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

#include "palette/MeaningColours.h"
#include "palette/PaletteColour.h"
#include "platform/core/SceneDataError.h"
#include "platform/render/MeshView.h"
#include "platform/store/StoreService.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiImage.h"
#include "support/SceneFixture.h"

namespace outrider::testing {
namespace {

using ::testing::HasSubstr;

// A cargo marker with two see-through materials, and a HUD piece of each kind
// that takes a meaning's colour.
const char* kScene = R"({"objects": [
  {"name": "Marker", "components": [
    {"type": "MeshView", "shape": "cone", "materials": [{"colour": [1, 1, 1, 0.4]}, {"colour": [1, 1, 1, 0.7]}]},
    {"type": "PaletteColour", "meaning": "cargo", "glow": 0.5}]},
  {"name": "Hud", "components": [{"type": "Canvas"}], "children": [
    {"name": "Bar", "components": [{"type": "Image", "colour": [1, 1, 1, 0.9]},
                                   {"type": "PaletteColour", "meaning": "playerEnergy"}]},
    {"name": "Gear", "components": [{"type": "Text", "text": "R", "colour": [1, 1, 1, 0.8]},
                                    {"type": "PaletteColour", "meaning": "gearReverse"}]},
    {"name": "Gauge", "components": [{"type": "Slider", "fillColour": [1, 1, 1, 0.6]},
                                     {"type": "PaletteColour", "meaning": "enemyHealth"}]}]},
  {"name": "Zone", "active": false, "components": [
    {"type": "MeshView", "materials": [{"colour": [1, 1, 1, 0.55]}]},
    {"type": "PaletteColour", "meaning": "destination", "glow": 0.45}]}]})";

// The alphas and glows expected in these tests repeat the numbers in kScene, so the two have to be
// changed together.
class PaletteColourTest : public SceneFixture {
 protected:
  // Starts from the current settings so that only the palette changes and the player's other
  // choices are kept. A failed ASSERT leaves only this helper, and the calling test carries on.
  void choose(Palette palette) {
    PlayerSettings settings = StoreService::settingsOf(runtime());
    settings.palette = palette;
    ASSERT_TRUE(runtime().service<StoreService>().changeSettings(settings));
  }
  MeshView& view(const char* path) { return component<MeshView>(path); }
  // The palette supplies red, green and blue only. The alpha is the one the scene gave, since
  // painting must keep see-through things see-through.
  static glm::vec4 colour(Meaning m, Palette p, float alpha) { return glm::vec4(meaningColour(m, p), alpha); }

  // Compares exactly, without a tolerance. The two marker materials have different alphas, 0.4 and
  // 0.7, which shows that each keeps its own, and the emission is the meaning's colour times the
  // glow of 0.5.
  void expectPainted(Palette p) {
    EXPECT_EQ(view("Marker").materials[0].colour, colour(Meaning::Cargo, p, 0.4f));
    EXPECT_EQ(view("Marker").materials[1].colour, colour(Meaning::Cargo, p, 0.7f));
    EXPECT_EQ(view("Marker").materials[1].emission, meaningColour(Meaning::Cargo, p) * 0.5f);
    EXPECT_EQ(component<UiImage>("Hud/Bar").colour, colour(Meaning::PlayerEnergy, p, 0.9f));
    EXPECT_EQ(component<Text>("Hud/Gear").colour, colour(Meaning::GearReverse, p, 0.8f));
    EXPECT_EQ(component<Slider>("Hud/Gauge").fillColour, colour(Meaning::EnemyHealth, p, 0.6f));
    EXPECT_EQ(component<PaletteColour>("Marker").shownPalette, p);
  }
};

// The choice is stored before the load and no frame runs afterwards, so the colours must already
// be right when loading ends.
TEST_F(PaletteColourTest, PaintsInThePaletteStoredBeforeTheSceneStarts) {
  choose(Palette::ColourSafe);
  loadScene(kScene);
  expectPainted(Palette::ColourSafe);  // before any frame is drawn
}

TEST_F(PaletteColourTest, RepaintsWhenThePlayerChangesTheSettings) {
  loadScene(kScene);
  frames(2);
  expectPainted(Palette::Standard);
  choose(Palette::ColourSafe);
  // One frame is all a repaint may take. Switching back to Standard below shows that alpha and
  // glow are not worn down by repeated painting.
  frames(1);
  expectPainted(Palette::ColourSafe);
  choose(Palette::Standard);
  frames(1);
  expectPainted(Palette::Standard);
}

TEST_F(PaletteColourTest, AnObjectHiddenThroughTheChangeIsPaintedBeforeItIsDrawn) {
  loadScene(kScene);
  frames(1);
  choose(Palette::ColourSafe);
  // Zone starts inactive, so the change and these three frames pass while it is hidden. It has to
  // catch up within the single frame after it is shown.
  frames(3);
  runtime().findByPath("Zone")->setShown(true);
  frames(1);
  EXPECT_EQ(view("Zone").materials[0].colour, colour(Meaning::Destination, Palette::ColourSafe, 0.55f));
}

TEST_F(PaletteColourTest, AnObjectThatChangesMeaningKeepsFollowingThePalette) {
  loadScene(kScene);
  runtime().findByPath("Zone")->setShown(true);
  frames(1);
  // The new meaning is painted at once, as the checks come before the next frame. A glow of 0 must
  // also clear the emission left from the scene's 0.45.
  component<PaletteColour>("Zone").showMeaning(Meaning::Delivered, 0.0f);
  EXPECT_EQ(view("Zone").materials[0].colour, colour(Meaning::Delivered, Palette::Standard, 0.55f));
  EXPECT_EQ(view("Zone").materials[0].emission, glm::vec3(0.0f));
  // A later palette change has to use the meaning set at run time and not fall back to the
  // "destination" written in the scene.
  choose(Palette::ColourSafe);
  frames(1);
  EXPECT_EQ(view("Zone").materials[0].colour, colour(Meaning::Delivered, Palette::ColourSafe, 0.55f));
}

TEST_F(PaletteColourTest, AnUnknownMeaningIsRefusedNamingTheField) {
  // Caught by hand, because the message is checked as well as the type: it must name both the
  // field and the refused value in its quotes.
  try {
    loadScene(R"({"objects": [{"name": "Marker", "components": [{"type": "PaletteColour", "meaning": "red"}]}]})");
    FAIL() << "loaded";
  } catch (const SceneDataError& error) {
    EXPECT_THAT(error.what(), HasSubstr("meaning"));
    EXPECT_THAT(error.what(), HasSubstr("\"red\""));
  }
}

}  // namespace
}  // namespace outrider::testing
