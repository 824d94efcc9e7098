#pragma once
// Paints its object in the colour of a meaning, in the palette the player
// chose: the colour of every material of a MeshView (with `glow` times it as
// emission), of an Image, of a Text and the fill of a Slider, each keeping its
// own alpha. Painted at creation and again when the player's settings change.

#include "palette/Meaning.h"
#include "platform/core/Component.h"
#include "platform/core/FieldCodec.h"
#include "platform/store/PlayerSettings.h"

namespace outrider {

class StoreService;

template <>
struct EnumNames<Palette> {
  static constexpr std::pair<Palette, const char*> values[] = {{Palette::Standard, "standard"},
                                                               {Palette::ColourSafe, "colourSafe"}};
};

class PaletteColour : public Component {
 public:
  Meaning meaning = Meaning::Cargo;
  float glow = 0.0f;                     // emission as a fraction of the colour (lit markers that shine)
  Palette shownPalette = Palette::Standard;  // what it was last painted in

  void onCreate() override;
  // After the frame's hooks, so an object shown during the frame is painted
  // before it is drawn.
  void onAfterFrame() override;
  // The object now means something else (a drop zone that got its piece).
  void showMeaning(Meaning shown, float shownGlow);

 private:
  void paint();
  const StoreService* store_ = nullptr;
  int paintedVersion_ = -1;
};

}  // namespace outrider
