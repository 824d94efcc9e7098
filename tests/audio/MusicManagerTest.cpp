// The music switch: one music object for the whole run, started, stopped and
// remembered in the store across starts of the game.

#include <gtest/gtest.h>

#include "AudioTestScene.h"
#include "audio/MusicManager.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/ClipLibrary.h"
#include "platform/audio/synth/Oscillators.h"
#include "platform/store/StoreService.h"

namespace outrider::testing {
namespace {

// The name is what ties the clip to the MenuMusic template written in SetUp, so the two strings
// have to stay the same.
const ClipDefinition menuLoop("test.menuLoop", [] {
  return synth::toClip(synth::tone(synth::Waveform::Triangle, 330.0f, 3.0f), "test.menuLoop");
});

// Each test starts with two music templates, one with an AudioSource and one without, a menu whose
// button names the first, and a level without any button. Tests then load scenes, step frames and
// read the flag, the picture, the sound and the store.
class MusicManagerTest : public AudioTestScene {
 protected:
  void SetUp() override {
    AudioTestScene::SetUp();
    // The flag is static and outlives the Runtime, so without this a test that switched the music
    // off would leave it off for the next one.
    MusicManager::musicEnabled = true;  // as at the start of the process
    writeTemplate("MenuMusic", R"({"name": "MenuMusic", "tag": "Music", "components": [
      {"type": "AudioSource", "clip": "test.menuLoop", "loop": true}]})");
    writeTemplate("QuietMusic", R"({"name": "QuietMusic", "tag": "Music"})");
    writeMenu("Menu", "MenuMusic");
    writeScene("Level", R"({"objects": [{"name": "Ground"}]})");
  }
  // `music` is the name of the template the button makes its music object from. The first test
  // relies on the position (3, 0, 0).
  void writeMenu(const std::string& name, const std::string& music) {
    writeScene(name, R"({"objects": [{"name": "MusicButton", "position": [3, 0, 0], "components": [
      {"type": "Image", "shape": "icon"},
      {"type": "MusicManager", "musicTemplate": ")" + music + R"("}]}]})");
  }
  // Closes this run of the game and starts the next on the same data folder.
  void restartGame() {
    // The old runtime must be gone before the new one is built on the same folder; a plain
    // assignment would construct the new one first. References from button(), store() or music()
    // are dead after this, while the static flag keeps its value.
    runtime_.reset();
    runtime_ = std::make_unique<Runtime>(RuntimeConfig{root_, root_ / "data", 7, true});
  }
  KeyValueStore& store() { return StoreService::of(runtime()); }
  MusicManager& button() { return component<MusicManager>("MusicButton"); }
  Icon picture() { return component<UiImage>("MusicButton").icon; }
  // Null can mean that no object is tagged Music or that the tagged one has no AudioSource;
  // musicObjects() tells the two apart.
  AudioSource* music() {
    SceneObject* found = runtime().findByTag("Music");
    return found ? found->find<AudioSource>() : nullptr;
  }
  int musicObjects() { return static_cast<int>(runtime().findAllByTag("Music").size()); }
};

TEST_F(MusicManagerTest, FirstRunPlaysAndShowsOn) {
  runtime().loadScene("Menu");
  frames(1);
  EXPECT_TRUE(MusicManager::musicEnabled);
  EXPECT_EQ(picture(), Icon::MusicOn);
  ASSERT_NE(music(), nullptr);
  EXPECT_TRUE(music()->isPlaying());
  SceneObject& made = music()->object();
  EXPECT_EQ(made.name(), "MenuMusic");
  EXPECT_TRUE(made.survivesSceneLoad());
  EXPECT_EQ(made.transform().position(), glm::vec3(3, 0, 0)) << "made where the button is";
  EXPECT_EQ(button().musicObject.get(), &made);
  // 99 is the fallback for a missing key and is never written by these tests, so reading it back
  // shows the key is absent.
  EXPECT_EQ(store().readInt("MusicEnabled", 99), 99) << "nothing stored until the button is used";
}

TEST_F(MusicManagerTest, SwitchedOffStaysOffAtTheNextStartButTheMusicObjectIsMade) {
  runtime().loadScene("Menu");
  frames(1);
  runtime().callOperation(button(), "OnButtonClicked");
  EXPECT_FALSE(MusicManager::musicEnabled);
  EXPECT_EQ(picture(), Icon::MusicOff);
  EXPECT_FALSE(music()->isPlaying());
  EXPECT_EQ(store().readInt("MusicEnabled", 99), 0);

  restartGame();
  // Set against the stored 0, so the false seen after loading can only have come from the store.
  MusicManager::musicEnabled = true;  // a new process starts with the switch on
  runtime().loadScene("Menu");
  frames(1);
  EXPECT_FALSE(MusicManager::musicEnabled);
  EXPECT_EQ(picture(), Icon::MusicOff);
  ASSERT_NE(music(), nullptr) << "the object is made all the same";
  EXPECT_FALSE(music()->isPlaying());

  runtime().callOperation(button(), "OnButtonClicked");  // and on again
  EXPECT_TRUE(MusicManager::musicEnabled);
  EXPECT_EQ(picture(), Icon::MusicOn);
  EXPECT_TRUE(music()->isPlaying());
  EXPECT_EQ(store().readInt("MusicEnabled", 99), 1);
}

TEST_F(MusicManagerTest, ReturningToAMenuWhileTheMusicPlaysDoesNotRestartIt) {
  runtime().loadScene("Menu");
  frames(30);
  runtime().loadScene("Level");
  frames(30);
  runtime().loadScene("Menu");
  frames(1);
  EXPECT_EQ(musicObjects(), 1);
  ASSERT_TRUE(music()->isPlaying());
  // 30 + 30 + 1 frames at 60 a second come to about 1.02 s, above the limit of 0.99 s, whereas a
  // restart at the second menu would show only a frame or so.
  EXPECT_GT(music()->playbackTime(), 60.0f / 60.0f - 0.01f) << "it played on from where it was";
}

TEST_F(MusicManagerTest, ReturningToAMenuWhileTheMusicIsSilentRestartsItFromTheStart) {
  runtime().loadScene("Menu");
  frames(30);
  runtime().loadScene("Level");
  music()->stop();  // as a level does with the menu music
  frames(30);
  runtime().loadScene("Menu");
  frames(1);
  EXPECT_EQ(musicObjects(), 1);
  ASSERT_TRUE(music()->isPlaying());
  EXPECT_LT(music()->playbackTime(), 2.0f / 60.0f);
}

TEST_F(MusicManagerTest, OnlyAStoredOneMeansOn) {
  for (int stored : {2, -1, 0}) {
    restartGame();
    // Written after the restart, since the store is reached through the current runtime, and
    // before the menu loads, since the button takes up the stored value then.
    store().writeInt("MusicEnabled", stored);
    runtime().loadScene("Menu");
    frames(1);
    EXPECT_FALSE(MusicManager::musicEnabled) << stored;
    EXPECT_EQ(picture(), Icon::MusicOff) << stored;
    EXPECT_FALSE(music()->isPlaying()) << stored;
  }
}

TEST_F(MusicManagerTest, WithoutAMusicSourceThePictureChangesButNothingIsStored) {
  writeMenu("QuietMenu", "QuietMusic");
  runtime().loadScene("QuietMenu");
  frames(1);
  // music() is null here for want of an AudioSource, so the object itself is counted instead.
  ASSERT_EQ(musicObjects(), 1);
  runtime().callOperation(button(), "OnButtonClicked");
  EXPECT_FALSE(MusicManager::musicEnabled);
  EXPECT_EQ(picture(), Icon::MusicOff);
  EXPECT_EQ(store().readInt("MusicEnabled", 99), 99);
}

}  // namespace
}  // namespace outrider::testing
