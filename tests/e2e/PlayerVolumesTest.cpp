// The player's music and effects volumes, heard in a real level: its music
// follows the music volume, its engine and the rest the effects volume, a
// change in the settings is heard at once, and music switched off stays off.
//
// The mix is linear, so a level at music m and effects e sounds exactly like
// m² times the same ride heard with music only plus e² times it heard with
// effects only: the rides run side by side, alike to the sample.

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>

#include "audio/MusicManager.h"
#include "platform/core/Runtime.h"
#include "platform/store/StoreService.h"
#include "support/MixedSound.h"

namespace outrider::e2e {
namespace {

using testing::heard;
using testing::rms;

class ListeningLevel {
 public:
  ListeningLevel(int musicPercent, int effectsPercent, bool musicOn = true, const char* scene = "Levelw1l2")
      : runtime_(RuntimeConfig{std::filesystem::path(OUTRIDER_SOURCE_DIR) / "assets", {}, 1, true}), musicOn_(musicOn) {
    audio_ = &testing::listenTo(runtime_);
    setVolumes(musicPercent, effectsPercent);
    runtime_.loadScene(scene);
  }
  void setVolumes(int musicPercent, int effectsPercent) {
    StoreService& store = runtime_.service<StoreService>();
    PlayerSettings settings = store.settings();
    settings.musicVolume = musicPercent;
    settings.effectsVolume = effectsPercent;
    ASSERT_TRUE(store.changeSettings(settings));
  }
  // Plays on and returns what was heard.
  std::vector<float> listen(float seconds) {
    heard(*audio_);
    // The menus' switch is one for the whole process; these levels share it in turn.
    MusicManager::musicEnabled = musicOn_;
    for (int i = 0; i < static_cast<int>(seconds * 60.0f); ++i) runtime_.frame(1.0f / 60.0f);
    MusicManager::musicEnabled = true;
    return heard(*audio_);
  }
  Runtime& runtime() { return runtime_; }

 private:
  Runtime runtime_;
  AudioSystem* audio_ = nullptr;
  bool musicOn_;
};

// How far a mix is from gains m and e over the music-only and effects-only mixes, relative to its level.
float mismatch(const std::vector<float>& mix, float m, const std::vector<float>& music, float e,
               const std::vector<float>& effects) {
  std::vector<float> rest(mix.size());
  for (size_t i = 0; i < mix.size(); ++i) rest[i] = mix[i] - (m * music[i] + e * effects[i]);
  return rms(rest) / rms(mix);
}

TEST(PlayerVolumes, ScaleTheLevelsMusicAndEffectsApartAndAChangeIsHeardAtOnce) {
  ListeningLevel musicOnly(100, 0), effectsOnly(0, 100), player(100, 100), musicOff(100, 100, false);
  ListeningLevel* all[] = {&musicOnly, &effectsOnly, &player, &musicOff};
  std::vector<float> heardIn[4];
  for (int i = 0; i < 4; ++i) heardIn[i] = all[i]->listen(2.0f);
  const auto& [music, effects, both, withoutMusic] = heardIn;
  ASSERT_GT(testing::dbfs(music), -40.0f) << "the level plays its music";
  ASSERT_GT(testing::dbfs(effects), -40.0f) << "the level's engine is heard";
  EXPECT_LT(mismatch(both, 1.0f, music, 1.0f, effects), 0.01f) << "music and effects are not the two groups";
  EXPECT_LT(mismatch(withoutMusic, 0.0f, music, 1.0f, effects), 0.01f) << "music switched off plays";

  player.setVolumes(40, 70);  // as the settings panel does, mid-ride
  for (int i = 0; i < 4; ++i) heardIn[i] = all[i]->listen(1.0f);
  const float m = 0.4f * 0.4f, e = 0.7f * 0.7f;
  // The first frame after the change glides to the new gains.
  const size_t settled = testing::kMixRate / 60;
  const std::vector<float> after(both.begin() + settled, both.end()), musicAfter(music.begin() + settled, music.end()),
      effectsAfter(effects.begin() + settled, effects.end());
  EXPECT_LT(mismatch(after, m, musicAfter, e, effectsAfter), 0.01f) << "the new volumes are not what is heard";
}

TEST(PlayerVolumes, TheMenuMusicIsMusic) {
  ListeningLevel musicOnly(100, 0, true, "MainMenu"), effectsOnly(0, 100, true, "MainMenu");
  EXPECT_GT(testing::dbfs(musicOnly.listen(1.0f)), -40.0f) << "the menu's music is not heard";
  EXPECT_LT(testing::dbfs(effectsOnly.listen(1.0f)), -90.0f) << "the menu's music follows the effects volume";
}

}  // namespace
}  // namespace outrider::e2e
