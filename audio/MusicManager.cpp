/*
 * Links a menu button, the saved music choice and one music object found by its "Music" tag. At
 * the first frame the choice is read from the store, then the music object is found or made to
 * match it. Each click flips the shared switch and starts or stops that object's source.
 */
#include "audio/MusicManager.h"

#include "frontend/SavedKeys.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/ComponentDefinition.h"
#include "platform/core/Runtime.h"
#include "platform/store/StoreService.h"

namespace outrider {

bool MusicManager::musicEnabled = true;

namespace {
const ComponentRegistration<MusicManager> musicManagerRegistration("MusicManager", [](ComponentDefinition<MusicManager>& d) {
  d.field("musicOnSprite", &MusicManager::musicOnSprite);
  d.field("musicOffSprite", &MusicManager::musicOffSprite);
  d.field("musicTemplate", &MusicManager::musicTemplate);
  d.field("musicImage", &MusicManager::musicImage);
  d.field("musicObject", &MusicManager::musicObject);
  d.operation("OnButtonClicked", &MusicManager::OnButtonClicked);
});

AudioSource* musicSourceOf(SceneObject* music) { return music ? music->find<AudioSource>() : nullptr; }
}  // namespace

void MusicManager::onFirstFrame() {
  // Has to run first: LoadMusic() decides by musicEnabled whether to play.
  InitMusicButtonAndMusicState();
  LoadMusic();
}

void MusicManager::OnButtonClicked() {
  // Flipped even when no music source exists; as nothing is stored then, the next MusicManager to
  // start goes back to the saved choice.
  musicEnabled = !musicEnabled;
  AudioSource* music = musicSourceOf(runtime().findByTag("Music"));
  KeyValueStore& store = StoreService::of(runtime());
  if (musicEnabled) {
    show(musicOnSprite);
    if (music) {
      music->play();
      saved::write(store, saved::MusicEnabled, 1);
    }
  } else {
    show(musicOffSprite);
    // Without a music source the picture still changes, but nothing is kept.
    if (music) {
      music->stop();
      saved::write(store, saved::MusicEnabled, 0);
    }
  }
}

void MusicManager::InitMusicButtonAndMusicState() {
  // Only a stored 1 means on.
  musicEnabled = saved::read(StoreService::of(runtime()), saved::MusicEnabled) == 1;
  musicImage = object().find<UiImage>();
  show(musicEnabled ? musicOnSprite : musicOffSprite);
}

void MusicManager::LoadMusic() {
  musicObject = runtime().findByTag("Music");
  if (!musicObject) {
    SceneObject* made = runtime().copyTemplate(musicTemplate, transform().position(), glm::quat(1, 0, 0, 0));
    musicObject = made;
    if (!made) return;
    made->setName(musicTemplate.name());
    // Lets the next scene's lookup by tag find this object instead of making a second one.
    made->keepAcrossSceneLoads();
    if (musicEnabled)
      if (AudioSource* music = musicSourceOf(made)) music->play();
    return;
  }
  // Made by an earlier scene: restart it only if it fell silent.
  AudioSource* music = musicSourceOf(musicObject.get());
  // Music still playing is left alone, so it runs on from one menu to the next without starting
  // over.
  if (musicEnabled && music && !music->isPlaying()) {
    music->stop();
    music->play();
  }
}

void MusicManager::show(Icon picture) {
  if (musicImage) musicImage->icon = picture;
}

}  // namespace outrider
