#include "frontend/MenuMusic.h"

#include "audio/MusicManager.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Runtime.h"

namespace outrider {

SceneObject* startMenuMusic(Runtime& runtime) {
  SceneObject* music = runtime.findByTag("Music");
  if (!music || !MusicManager::musicEnabled) return music;
  if (AudioSource* sound = music->find<AudioSource>(); sound && !sound->isPlaying()) sound->play();
  return music;
}

}  // namespace outrider
