/*
 * Checks how PlayerSettings travels to and from a store and how StoreService hands it out. The
 * first two tests call read and write on a store directly; the last goes through a Runtime, whose
 * service keeps the current choices and a version number that rises with a change.
 */
#include "platform/store/PlayerSettings.h"

#include <gtest/gtest.h>

#include "StoreTestSupport.h"
#include "platform/core/Runtime.h"
#include "platform/store/KeyValueStore.h"
#include "platform/store/StoreService.h"

namespace outrider {
namespace {

using testing::TempFolder;

TEST(PlayerSettings, ChoicesSurviveAReopenUnderTheirOwnKeys) {
  TempFolder dir;
  PlayerSettings chosen;
  chosen.musicVolume = 35;
  chosen.effectsVolume = 0;
  // The palette is stored as the word "colourSafe", checked below, so renaming that word would
  // lose players' saved choice.
  chosen.palette = Palette::ColourSafe;
  chosen.renderScale = 50;
  chosen.frameCounter = true;
  chosen.controlsLayout = R"({"Gas":[10,20,120,120]})";
  {
    auto store = KeyValueStore::open(dir.path());
    // A key outside the settings is written first, to show that write leaves other entries alone.
    store->writeInt("MusicEnabled", 1);
    ASSERT_TRUE(chosen.write(*store));
  }
  auto reopened = KeyValueStore::open(dir.path());
  EXPECT_EQ(PlayerSettings::read(*reopened), chosen);
  EXPECT_EQ(reopened->readString(PlayerSettings::kPaletteKey), "colourSafe");
  EXPECT_EQ(reopened->readInt("MusicEnabled", 0), 1) << "an older key keeps its value";
}

TEST(PlayerSettings, NonsenseInTheStoreFallsBackChoiceByChoice) {
  auto store = KeyValueStore::openInMemory();
  store->writeInt(PlayerSettings::kMusicVolumeKey, 250);
  store->writeString(PlayerSettings::kEffectsVolumeKey, "loud");
  store->writeString(PlayerSettings::kPaletteKey, "sepia");
  store->writeInt(PlayerSettings::kRenderScaleKey, 10);
  store->writeInt(PlayerSettings::kFrameCounterKey, 7);
  store->writeInt(PlayerSettings::kControlsLayoutKey, 3);
  // Each entry is out of range, of the wrong kind or an unknown word, so the result equals a
  // default-constructed PlayerSettings.
  EXPECT_EQ(PlayerSettings::read(*store), PlayerSettings{});

  store->writeInt(PlayerSettings::kRenderScaleKey, 75);
  EXPECT_EQ(PlayerSettings::read(*store).renderScale, 75) << "a good entry is kept beside bad ones";
}

TEST(PlayerSettings, TheStoreServiceHoldsTheChoicesAndCountsChanges) {
  Runtime runtime;
  auto& service = runtime.service<StoreService>();
  EXPECT_EQ(service.settings(), PlayerSettings{});
  // Only the difference is checked, so the starting number is free to change.
  const int before = service.settingsVersion();

  PlayerSettings changed = service.settings();
  changed.renderScale = 140;  // out of range: stored clamped
  ASSERT_TRUE(service.changeSettings(changed));
  EXPECT_EQ(service.settingsVersion(), before + 1);
  // The clamped value must appear both in the service's copy and in the store; 140 may remain in
  // neither.
  EXPECT_EQ(StoreService::settingsOf(runtime).renderScale, PlayerSettings::kMaxRenderScale);
  EXPECT_EQ(service.store().readInt(PlayerSettings::kRenderScaleKey), PlayerSettings::kMaxRenderScale);
}

}  // namespace
}  // namespace outrider
