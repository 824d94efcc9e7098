/*
 * Moves the settings panel's choices between a PlayerSettings value and the store, key by key.
 * read replaces bad numbers and palette names by defaults, while write pulls numbers into range
 * before storing them.
 */
#include "platform/store/PlayerSettings.h"

#include <algorithm>

#include "platform/store/KeyValueStore.h"

namespace outrider {

namespace {

// An out-of-range number is treated as nonsense, not clamped: a stored 150 for musicVolume gives
// the default 80, not 100.
int readPercent(const KeyValueStore& store, std::string_view key, int fallback, int low, int high) {
  const int stored = store.readInt(key, fallback);
  return stored < low || stored > high ? fallback : stored;
}

}  // namespace

std::string_view paletteName(Palette palette) {
  return palette == Palette::ColourSafe ? "colourSafe" : "standard";
}

PlayerSettings PlayerSettings::read(const KeyValueStore& store) {
  PlayerSettings read;
  read.musicVolume = readPercent(store, kMusicVolumeKey, read.musicVolume, 0, 100);
  read.effectsVolume = readPercent(store, kEffectsVolumeKey, read.effectsVolume, 0, 100);
  // Any other text, a missing entry included, reads as Standard.
  read.palette = store.readString(kPaletteKey) == paletteName(Palette::ColourSafe) ? Palette::ColourSafe
                                                                                   : Palette::Standard;
  read.renderScale = readPercent(store, kRenderScaleKey, read.renderScale, kMinRenderScale, kMaxRenderScale);
  read.frameCounter = store.readInt(kFrameCounterKey, 0) == 1;
  read.controlsLayout = store.readString(kControlsLayoutKey);
  return read;
}

bool PlayerSettings::write(KeyValueStore& store) const {
  bool written = store.writeInt(kMusicVolumeKey, std::clamp(musicVolume, 0, 100));
  // &= doesn't short-circuit, so one refused write doesn't stop the rest from being tried.
  written &= store.writeInt(kEffectsVolumeKey, std::clamp(effectsVolume, 0, 100));
  written &= store.writeString(kPaletteKey, paletteName(palette));
  written &= store.writeInt(kRenderScaleKey, std::clamp(renderScale, kMinRenderScale, kMaxRenderScale));
  written &= store.writeInt(kFrameCounterKey, frameCounter ? 1 : 0);
  written &= store.writeString(kControlsLayoutKey, controlsLayout);
  return written;
}

}  // namespace outrider
