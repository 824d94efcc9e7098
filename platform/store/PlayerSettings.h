#pragma once
// The player's own choices from the settings panel, kept in the store under
// keys of their own ("settings.*"), so no older key changes meaning. Reading
// never fails: a missing or nonsensical entry (hand-edited or from a newer
// build) falls back to the default for that choice alone.

#include <string>
#include <string_view>

namespace outrider {

class KeyValueStore;

enum class Palette { Standard, ColourSafe };

struct PlayerSettings {
  static constexpr std::string_view kMusicVolumeKey = "settings.musicVolume";      // int, percent
  static constexpr std::string_view kEffectsVolumeKey = "settings.effectsVolume";  // int, percent
  static constexpr std::string_view kPaletteKey = "settings.palette";              // "standard" | "colourSafe"
  static constexpr std::string_view kRenderScaleKey = "settings.renderScale";      // int, percent of the screen's pixels
  static constexpr std::string_view kFrameCounterKey = "settings.frameCounter";    // int, 0 or 1
  static constexpr std::string_view kControlsLayoutKey = "settings.controlsLayout";  // JSON text; empty = default

  static constexpr int kMinRenderScale = 50;
  static constexpr int kMaxRenderScale = 100;

  int musicVolume = 80;    // 0..100
  int effectsVolume = 100;  // 0..100
  Palette palette = Palette::Standard;
  int renderScale = 100;  // kMinRenderScale..kMaxRenderScale
  bool frameCounter = false;
  // The player's own placing of the on-screen buttons; whoever applies it
  // checks it and keeps the default layout for anything it cannot use.
  std::string controlsLayout;

  static PlayerSettings read(const KeyValueStore& store);
  // Writes every choice; false when the store refused one of them.
  bool write(KeyValueStore& store) const;

  bool operator==(const PlayerSettings&) const = default;
};

std::string_view paletteName(Palette palette);

}  // namespace outrider
